#pragma once
// What the game adds to the engine: its component types and its scene-data checks.

#include "platform/runtime/Runtime.h"

namespace engine {
class TypeRegistry;
}

/// Registers every game component type with the engine's type registry.
void registerGameTypes(engine::TypeRegistry& registry);
/// The game's types, scene checks, start-up and script extensions, for a Runtime.
engine::GameHooks gameHooks();
