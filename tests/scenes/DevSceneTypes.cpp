/*
 * Adds the developers' scene components to the registry it is given, one call per type; a new
 * component for those scenes needs its own line here.
 */
#include "tests/scenes/DevSceneTypes.h"

#include "bench/scenes/BenchTown.h"
#include "platform/core/TypeRegistry.h"
#include "tests/scenes/DemoCounter.h"
#include "tests/scenes/DemoDriver.h"
#include "tests/scenes/ServicesDemoPanel.h"
#include "tests/scenes/TriggerCounter.h"

void registerDevSceneTypes(engine::TypeRegistry& registry) {
  registry.add<engine::DemoCounter>();
  registry.add<engine::TriggerCounter>();
  registry.add<engine::DemoDriver>();
  registry.add<engine::BenchTown>();
  registry.add<convoy::ServicesDemoPanel>();
}
