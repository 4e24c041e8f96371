#include "platform/GameTypes.h"

#include "platform/TypeRegistry.h"

void registerGameTypes(engine::TypeRegistry& /*registry*/) {}
