#pragma once
// Registers every game component type with the engine's type registry.

namespace engine {
class TypeRegistry;
}

void registerGameTypes(engine::TypeRegistry& registry);
