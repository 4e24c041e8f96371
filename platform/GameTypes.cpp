#include "platform/GameTypes.h"

#include "platform/TypeRegistry.h"

void registerGameTypes(engine::TypeRegistry& /*registry*/) {}

engine::GameHooks gameHooks() {
  engine::GameHooks hooks;
  hooks.registerTypes = registerGameTypes;
  return hooks;
}
