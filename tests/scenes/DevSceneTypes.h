#pragma once
// The components of the developers' scenes (the demo, the physics and services demos, the
// benchmark town). They are not part of the game: the program registers them only when it is
// built with them (CONVOY_DEV_SCENES), and tests that load those scenes register them themselves.

namespace engine {
class TypeRegistry;
}

void registerDevSceneTypes(engine::TypeRegistry& registry);
