/*
 * Gathers what the game plugs into the engine into one GameHooks value: the component types, the
 * scene checks, a start-up step and the extra script commands. Nothing runs while gameHooks()
 * builds that value; it stores callables, and main moves the result into the Runtime. Before that,
 * main may wrap two of the hooks, registerTypes for the developers' scenes and onStart for the
 * autopilot, and both wrappers call the original first. The start-up step works on the engine it
 * is handed, giving it its services before anything else, so the hooks share no state of their
 * own.
 */
#include "app/GameTypes.h"
#include "state/ProgressWarning.h"
#include "levelplay/Autopilot.h"
#include "levelplay/RoadNode.h"

#include "environment/SnowFalling.h"
#include "environment/WeatherSystem.h"
#include "environment/rotatingyaxis.h"
#include "environment/skyrotatingscript.h"
#include "frontend/AdvertRequests.h"
#include "frontend/GunSelectionHandler.h"
#include "frontend/Menus_Script_Handler.h"
#include "frontend/SceneNameCheck.h"
#include "frontend/test.h"
#include "frontend/SplashVideo.h"
#include "frontend/aboutUsScript.h"
#include "frontend/SaveTransferPanel.h"
#include "frontend/rateUs.h"
#include "hud/RadarSystem.h"
#include "levelplay/CutSceneTriger.h"
#include "levelplay/Gameplay_Script_Handler.h"
#include "levelplay/LevelTimer_System.h"
#include "levelplay/PlaytestCommands.h"
#include "levelplay/TimeScript.h"
#include "shooting/Bomb.h"
#include "shooting/CivillianHitTriger.h"
#include "shooting/LevelsArchitecture_shooting.h"
#include "shooting/SetGuns.h"
#include "shooting/SetPlayerHealth.h"
#include "shooting/WaveNotice.h"
#include "shooting/SetWeapon.h"
#include "shooting/ShootingLevelCheck.h"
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
#include "transport/CameraMounts.h"
#include "transport/MountedViews.h"
#include "hud/MinimapMarkers.h"
#include "hud/StageFade.h"
#include "transport/Parking.h"
#include "transport/PassengerDestroy.h"
#include "transport/TireRotation.h"
#include "transport/TrafficCheck.h"
#include "transport/TrafficGiveWay.h"
#include "transport/TrafficMovementHandler.h"
#include "transport/TransportLevelCheck.h"
#include "transport/TrigerSheetCollider.h"
#include "transport/Water_TriggreScript.h"
#include "transport/OpeningOrders.h"
#include "transport/basetriger.h"
#include "transport/trafficcarScript.h"
#include "transport/truckAnimScript.h"
#include "vehicles/Boat.h"
#include "vehicles/ControlPanel.h"
#include "vehicles/HeliRotorController.h"
#include "vehicles/HelicopterShadow.h"
#include "vehicles/HelicopterController.h"
#include "vehicles/SubmarineController.h"
#include "vehicles/VehicleTrail.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/LocalAdvertCard.h"
#include "platform/services/ServiceScripts.h"
#include "services/BigBannerAd.h"
#include "services/ConsentScript.h"
#include "services/ConsentSetting.h"
#include "services/SoundManager.h"
#include "services/UIHandler.h"
#include "services/soundManagerGamePlay.h"
#include "state/DataHandler.h"
#include "state/GameConstantsScripts.h"
#include "vehicles/BackColor.h"
#include "vehicles/BackColorchange.h"
#include "vehicles/SideBarColorChange.h"
#include "vehicles/carcontrolbuttonsanim.h"
#include "vehicles/front_BodyColorChange.h"
#include "vehicles/truckcolor.h"

// Adds to a registry the caller owns and keeps nothing itself. It is a free function rather than a
// lambda inside gameHooks() because main also calls it by name, from the hook that adds the
// developers' scene types after these.
void registerGameTypes(engine::TypeRegistry& registry) {
  // Each line names a type that one of the headers above has to declare, so a new component needs
  // its include as well as its line here.
  registry.add<convoy::DataHandler>();
  registry.add<convoy::Autopilot>();
  registry.add<convoy::RoadNode>();
  registry.add<convoy::soundManagerGamePlay>();
  registry.add<convoy::SoundManager>();
  registry.add<convoy::UIHandler>();
  registry.add<convoy::BigBannerAd>();
  registry.add<convoy::ConsentScript>();
  registry.add<convoy::ConsentSetting>();
  // This type belongs to the engine namespace, unlike its neighbours, yet it is registered with
  // the game's types. The start-up step in gameHooks() creates the card itself when there is a
  // window.
  registry.add<engine::LocalAdvertCard>();
  registry.add<convoy::SplashVideo>();
  registry.add<convoy::Menus_Script_Handler>();
  registry.add<convoy::test>();
  registry.add<convoy::AdvertRequests>();
  registry.add<convoy::aboutUsScript>();
  registry.add<convoy::SaveTransferPanel>();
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
  registry.add<convoy::CameraMounts>();
  registry.add<convoy::MountedViews>();
  registry.add<convoy::MinimapMarkers>();
  registry.add<convoy::OpeningOrders>();
  registry.add<convoy::StageFade>();
  registry.add<convoy::LookAt>();
  registry.add<convoy::trafficcarScript>();
  registry.add<convoy::TrafficMovementHandler>();
  registry.add<convoy::TrafficGiveWay>();
  registry.add<convoy::TireRotation>();
  registry.add<convoy::carcontrolbuttonsanim>();
  registry.add<convoy::truckcolor>();
  registry.add<convoy::front_BodyColorChange>();
  registry.add<convoy::BackColorchange>();
  registry.add<convoy::SideBarColorChange>();
  registry.add<convoy::BackColor>();
  registry.add<convoy::WeatherSystem>();
  // The line gives just the type, because a component carries its own field list in a static
  // describe(). For SnowFalling that list is DirectionalLightDay, rainCamera and rainSkybox.
  registry.add<convoy::SnowFalling>();
  registry.add<convoy::skyrotatingscript>();
  registry.add<convoy::rotatingyaxis>();
  registry.add<convoy::LevelsArchitecture_shooting>();
  registry.add<convoy::SetGuns>();
  registry.add<convoy::SetWeapon>();
  registry.add<convoy::SetPlayerHealth>();
  registry.add<convoy::Bomb>();
  registry.add<convoy::WaveNotice>();
  registry.add<convoy::CivillianHitTriger>();
  registry.add<convoy::GunSelectionHandler>();
  registry.add<convoy::RadarSystem>();
  registry.add<convoy::SubmarineController>();
  registry.add<convoy::ControlPanel>();
  registry.add<convoy::HelicopterController>();
  registry.add<convoy::HeliRotorController>();
  registry.add<convoy::HelicopterShadow>();
  registry.add<convoy::VehicleTrail>();
  registry.add<convoy::Boat>();
}

// Returns the hooks by value. The lambdas below capture nothing and work on their parameters
// alone, so they stay valid after this function has returned and can be moved or wrapped freely.
engine::GameHooks gameHooks() {
  engine::GameHooks hooks;
  // This hook holds a single callable, so assigning it again replaces the game's types instead of
  // adding to them. A replacement therefore has to call registerGameTypes itself, as main's does.
  hooks.registerTypes = registerGameTypes;
  // The checks are a list, unlike the other hooks, so a further check is appended without
  // disturbing these four. When main is asked to check scenes, it returns the result of the
  // runtime's checkScenes() as the exit code and opens no window.
  hooks.sceneChecks.push_back(convoy::checkTransportLevels);
  hooks.sceneChecks.push_back(convoy::checkSceneNames);
  hooks.sceneChecks.push_back(convoy::checkTraffic);
  hooks.sceneChecks.push_back(convoy::checkShootingLevels);
  // With the autopilot option, main keeps this step inside a wrapper that runs it first and then
  // switches the autopilot on, so the services are already set by then.
  hooks.onStart = [](engine::Engine& engine) {
    // The unique_ptr hands the Services object over to the engine. It is built from that same
    // engine's configuration, and it comes first so that the steps after it find the services in
    // place.
    engine.setServices(std::make_unique<engine::Services>(engine.config()));
    // Stands outside the headless test below, so it runs with or without a window.
    convoy::ProgressWarning::watch(engine.prefs());
    // In the window the local adverts show themselves as a card over the game.
    if (!engine.config().headless) engine::LocalAdvertCard::create(engine);
  };
  // Takes the engine as well as the runner because two of the three command sets need both; the
  // game constants are given the runner alone.
  hooks.extendScripts = [](engine::Engine& engine, engine::ScriptRunner& runner) {
    engine::addServiceScriptCommands(engine, runner);
    convoy::addGameConstantsScriptCommands(runner);
    convoy::addPlaytestCommands(engine, runner);
  };
  return hooks;
}
