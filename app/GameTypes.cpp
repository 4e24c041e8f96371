#include "app/GameTypes.h"

#include "frontend/AdvertRequests.h"
#include "frontend/Menus_Script_Handler.h"
#include "frontend/PlaceholderScreen.h"
#include "frontend/SceneNameCheck.h"
#include "frontend/SplashVideo.h"
#include "frontend/aboutUsScript.h"
#include "frontend/rateUs.h"
#include "hud/RadarSystem.h"
#include "levelplay/CutSceneTriger.h"
#include "levelplay/Gameplay_Script_Handler.h"
#include "levelplay/LevelTimer_System.h"
#include "levelplay/PlaytestCommands.h"
#include "levelplay/TimeScript.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/combat/FpsPlayer.h"
#include "shooting/LevelsArchitecture_shooting.h"
#include "transport/Arrowm.h"
#include "transport/CameraTriger.h"
#include "transport/CargoFallTriggerScript.h"
#include "transport/Checkpoint.h"
#include "transport/CheckpointController.h"
#include "transport/CheckpostTrigger.h"
#include "transport/DropMoveTo.h"
#include "transport/EdgeClimbTriggerActivate.h"
#include "transport/Landing_cam.h"
#include "transport/LevelsArchitecture.h"
#include "transport/LookAt.h"
#include "transport/LookAtTargetController.h"
#include "transport/Parking.h"
#include "transport/PassengerDestroy.h"
#include "transport/TransportLevelCheck.h"
#include "transport/TrigerSheetCollider.h"
#include "transport/Water_TriggreScript.h"
#include "transport/basetriger.h"
#include "transport/truckAnimScript.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/LocalAdvertCard.h"
#include "platform/services/ServiceScripts.h"
#include "services/BigBannerAd.h"
#include "services/ConsentScript.h"
#include "services/SoundManager.h"
#include "services/UIHandler.h"
#include "services/soundManagerGamePlay.h"
#include "state/DataHandler.h"
#include "state/GameConstantsScripts.h"

void registerGameTypes(engine::TypeRegistry& registry) {
  registry.add<convoy::DataHandler>();
  registry.add<convoy::soundManagerGamePlay>();
  registry.add<convoy::SoundManager>();
  registry.add<convoy::UIHandler>();
  registry.add<convoy::BigBannerAd>();
  registry.add<convoy::ConsentScript>();
  registry.add<engine::LocalAdvertCard>();
  registry.add<convoy::SplashVideo>();
  registry.add<convoy::Menus_Script_Handler>();
  registry.add<convoy::PlaceholderScreen>();
  registry.add<convoy::AdvertRequests>();
  registry.add<convoy::aboutUsScript>();
  registry.add<convoy::rateUs>();
  registry.add<convoy::Gameplay_Script_Handler>();
  registry.add<convoy::TimeScript>();
  registry.add<convoy::LevelTimer_System>();
  registry.add<convoy::CutSceneTriger>();
  registry.add<convoy::LevelsArchitecture>();
  registry.add<convoy::Parking>();
  registry.add<convoy::PassengerDestroy>();
  registry.add<convoy::CheckpostTrigger>();
  registry.add<convoy::Checkpoint>();
  registry.add<convoy::CheckpointController>();
  registry.add<convoy::CameraTriger>();
  registry.add<convoy::Landing_cam>();
  registry.add<convoy::CargoFallTriggerScript>();
  registry.add<convoy::Water_TriggreScript>();
  registry.add<convoy::basetriger>();
  registry.add<convoy::TrigerSheetCollider>();
  registry.add<convoy::EdgeClimbTriggerActivate>();
  registry.add<convoy::truckAnimScript>();
  registry.add<convoy::DropMoveTo>();
  registry.add<convoy::Arrowm>();
  registry.add<convoy::LookAtTargetController>();
  registry.add<convoy::LookAt>();
  registry.add<convoy::LevelsArchitecture_shooting>();
  registry.add<convoy::RadarSystem>();
  registry.add<engine::FpsPlayer>();
  registry.add<engine::EnemyAgent>();
}

engine::GameHooks gameHooks() {
  engine::GameHooks hooks;
  hooks.registerTypes = registerGameTypes;
  hooks.sceneChecks.push_back(convoy::checkTransportLevels);
  hooks.sceneChecks.push_back(convoy::checkSceneNames);
  hooks.onStart = [](engine::Engine& engine) {
    engine.setServices(std::make_unique<engine::Services>(engine.config()));
    // In the window the local adverts show themselves as a card over the game.
    if (!engine.config().headless) engine::LocalAdvertCard::create(engine);
  };
  hooks.extendScripts = [](engine::Engine& engine, engine::ScriptRunner& runner) {
    engine::addServiceScriptCommands(engine, runner);
    convoy::addGameConstantsScriptCommands(runner);
    convoy::addPlaytestCommands(engine, runner);
  };
  return hooks;
}
