/*
 * Supplies the hooks through which the game joins the runtime: its component types, its services
 * and its extra script commands. The runtime registers the types while it is constructed and calls
 * `onStart` just before the first scene loads.
 */
#include "platform/GameTypes.h"

#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/TypeRegistry.h"
#include "platform/services/ServiceScripts.h"
#include "services/BigBannerAd.h"
#include "services/ConsentScript.h"
#include "services/ServicesDemoPanel.h"
#include "services/SoundManager.h"
#include "services/UIHandler.h"
#include "services/soundManagerGamePlay.h"
#include "state/DataHandler.h"

void registerGameTypes(engine::TypeRegistry& registry) {
  registry.add<convoy::DataHandler>();
  registry.add<convoy::soundManagerGamePlay>();
  registry.add<convoy::SoundManager>();
  registry.add<convoy::UIHandler>();
  registry.add<convoy::BigBannerAd>();
  registry.add<convoy::ConsentScript>();
  registry.add<convoy::ServicesDemoPanel>();
}

engine::GameHooks gameHooks() {
  engine::GameHooks hooks;
  hooks.registerTypes = registerGameTypes;
  hooks.onStart = [](engine::Engine& engine) { engine.setServices(std::make_unique<engine::Services>(engine.config())); };
  // In a scripted run this is called before `onStart` has set the services, so the commands can
  // only count on them when they run.
  hooks.extendScripts = [](engine::Engine& engine, engine::ScriptRunner& runner) {
    engine::addServiceScriptCommands(engine, runner);
  };
  return hooks;
}
