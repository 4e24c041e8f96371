#include "platform/GameTypes.h"

#include "platform/TypeRegistry.h"
#include "state/DataHandler.h"

void registerGameTypes(engine::TypeRegistry& registry) { registry.add<convoy::DataHandler>(); }

engine::GameHooks gameHooks() {
  engine::GameHooks hooks;
  hooks.registerTypes = registerGameTypes;
  return hooks;
}
