#pragma once
// Registers the engine's own component types (user interface, audio, rendering).

namespace engine {
class TypeRegistry;
void registerEngineTypes(TypeRegistry& registry);
}  // namespace engine
