// The level-data check of --check-scenes: a small scene with a bus level (1) and a jeep level
// that changes to the trailer truck (5) passes; each broken variant is reported with the object's
// path and what is wrong.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "app/GameTypes.h"
#include "platform/core/SceneLoader.h"
#include "transport/TransportLevelCheck.h"

namespace {

using nlohmann::json;

// References are paths: "./Stop" starts at the object that holds the component, ".." is its
// parent, and the others start at the top of the scene. Positions in lists carry meaning, so nulls
// keep places free: totalLevels_Transport is indexed by level number, and vehicle[6] is the bus,
// while level 5 uses 1 for the jeep and 2 for the truck. Child order counts too: IntroCamera is
// child 7 of both Bus and Jeep, and the check looks for the jeep's by that number. Level3 has no
// components and must still pass.
const char* kScene = R"({"objects": [
 {"name": "Controller", "components": [
   {"type": "Gameplay_Script_Handler", "totalLevels_Transport": [null, "Levels/Level1", null, "Levels/Level3", null, "Levels/Level5"],
    "objective_dailoug": "Hud/Objective", "pause_dailoug": "Hud/Panel", "level_complete": "Hud/Panel",
    "level_fail": "Hud/Panel", "RateUsDialogue": "Hud/Panel", "gp_1": "Hud/Panel", "gp_2": "Hud/Panel",
    "gp_3": "Hud/Panel", "gp_4": "Hud/Panel", "TargetsKilled": "Hud/Kills", "camPos": "Rig/Pivot/CamPos",
    "Truck": "Bus", "soundManagerGamePlayHandler": "Sound", "main_camera": "Rig/Pivot/View",
    "totalCamerasUsed_MainCameras": 1},
   {"type": "TimeScript"}]},
 {"name": "Sound", "components": [{"type": "soundManagerGamePlay"}]},
 {"name": "Hud", "children": [
   {"name": "Objective", "children": [{"name": "Frame"}, {"name": "Box", "children": [
     {"name": "Message", "components": [{"type": "Text"}]}]}]},
   {"name": "Panel"}, {"name": "Kills", "components": [{"type": "Text"}]},
   {"name": "Bar", "components": [{"type": "Image"}]}, {"name": "Controls"}]},
 {"name": "Rig", "active": false, "components": [{"type": "CarCamera"}], "children": [
   {"name": "Pivot", "children": [{"name": "View", "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
                                  {"name": "CamPos"}]}]},
 {"name": "Jail", "children": [{"name": "PivotForSeeing"}]},
 {"name": "Bus", "tag": "Player", "active": false, "components": [{"type": "Rigidbody"}, {"type": "CarController"}],
  "children": [
   {"name": "Body", "tag": "Player", "components": [{"type": "BoxCollider"}]},
   {"name": "S1"}, {"name": "S2"}, {"name": "S3"}, {"name": "S4"}, {"name": "S5"},
   {"name": "Door", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "PassengerDestroy", "Bus": ".."}]},
   {"name": "IntroCamera"}, {"name": "Sign"},
   {"name": "Arrow", "components": [{"type": "Arrowm"}, {"type": "LookAtTargetController"}]},
   {"name": "BusPivotLookAt"}]},
 {"name": "Levels", "children": [
   {"name": "Level1", "active": false, "components": [{"type": "LevelsArchitecture", "timerval": 120,
     "vehicle": [null, null, null, null, null, null, "Bus"], "Zevcontrol": "Hud/Controls", "HeliArrow": "Bus/Arrow",
     "RcMainCam": "Rig", "ParkingObjects": ["./Stop", "./End"], "trailertruckspawn": "./Spawn", "arrow": "Bus/Arrow",
     "resetButton": "Hud/Panel", "SceneStart": "./Start", "cutScene": "./Cut", "submarineControls": "./NoShip",
     "criminals": "./Delivered", "criminals_2": "./Waiting", "GpButtons": ["Hud/Panel"]}],
    "children": [{"name": "Spawn"}, {"name": "Start"}, {"name": "Cut"}, {"name": "NoShip"},
     {"name": "Stop", "components": [{"type": "BoxCollider", "isTrigger": true},
       {"type": "Parking", "ParkingBar": "Hud/Bar", "criminal": true, "criminals": ["../Waiting/P0"]}]},
     {"name": "End", "active": false, "components": [{"type": "BoxCollider", "isTrigger": true},
       {"type": "Parking", "ParkingBar": "Hud/Bar", "last": true}]},
     {"name": "Waiting", "children": [{"name": "P0", "tag": "criminal", "components": [
       {"type": "LookAt"}, {"type": "Animator", "parameters": [{"name": "Walk"}]},
       {"type": "BoxCollider", "isTrigger": true}]}]},
     {"name": "Delivered", "children": [
       {"name": "W0", "components": [{"type": "LookAt", "isDestinationStand": true}, {"type": "Animator", "parameters": [{"name": "Walk"}]}]},
       {"name": "W1", "components": [{"type": "LookAt", "isDestinationStand": true}, {"type": "Animator", "parameters": [{"name": "Walk"}]}]}]}]},
   {"name": "Level3", "active": false},
   {"name": "Level5", "active": false, "components": [{"type": "LevelsArchitecture", "timerval": 150,
     "vehicle": [null, "Levels/Level5/Jeep", "Levels/Level5/Truck"], "Zevcontrol": "Hud/Controls",
     "HeliArrow": "Levels/Level5/Truck/Arrow", "RcMainCam": "Rig", "ParkingObjects": ["./Depot", "./End"],
     "truckspawn": "./Spawn", "trailertruckspawn": "./Spawn", "arrow": "Levels/Level5/Jeep/Arrow",
     "resetButton": "Hud/Panel", "SceneStart": "./Start", "cutScene": "./Cut", "submarineControls": "./NoShip",
     "DummyTruck": "./Dummy"}],
    "children": [{"name": "Spawn"}, {"name": "Start"}, {"name": "Cut"}, {"name": "NoShip"}, {"name": "Dummy"},
     {"name": "Depot", "components": [{"type": "Parking", "ParkingBar": "Hud/Bar"}]},
     {"name": "End", "active": false, "components": [{"type": "Parking", "ParkingBar": "Hud/Bar", "last": true}]},
     {"name": "Jeep", "tag": "Player", "active": false, "components": [{"type": "Rigidbody"}, {"type": "CarController"}],
      "children": [{"name": "Body", "tag": "Player", "components": [{"type": "BoxCollider"}]},
       {"name": "S1"}, {"name": "S2"}, {"name": "S3"}, {"name": "S4"}, {"name": "S5"}, {"name": "S6"},
       {"name": "IntroCamera"}, {"name": "Sign"}, {"name": "Arrow", "components": [{"type": "Arrowm"}]}]},
     {"name": "Truck", "tag": "Player", "active": false, "components": [{"type": "Rigidbody"}, {"type": "CarController"}],
      "children": [{"name": "Body", "tag": "Player", "components": [{"type": "BoxCollider"}]},
       {"name": "Arrow", "components": [{"type": "LookAtTargetController"}]}]}]}]}
]})";

/// The object at a path of names in the scene's JSON.
json& at(json& scene, const std::string& path) {
  // list is the array searched at the current depth, and found is the match in it. For "Bus/Body"
  // the first pass matches Bus and moves list to its children; the second matches Body and stops.
  json* list = &scene["objects"];
  json* found = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    found = nullptr;
    for (json& o : *list) {
      // There is no break, so of several siblings with one name the last is returned.
      if (o["name"] == name) found = &o;
    }
    if (!found) throw std::runtime_error("no " + path + " in the test scene");
    if (slash == std::string::npos) break;
    // On an object without children this adds a null "children" entry; looping over null does
    // nothing, so the next pass throws.
    list = &(*found)["children"];
    start = slash + 1;
  }
  // The result points into the scene, so writing through it edits the scene. Adding or removing
  // entries in the array that holds it can leave the reference dangling, so look the object up
  // again after such a change.
  return *found;
}

// Returns the first component of the type, again by reference into the scene. A missing type
// throws, so a case whose target was renamed stops with that message and does not run on an
// unchanged scene.
json& component(json& object, const std::string& type) {
  for (json& c : object["components"]) {
    if (c["type"] == type) return c;
  }
  throw std::runtime_error("no " + type);
}

// Removes the first component of the type and leaves the object itself. Unlike component() it does
// nothing when the type is absent: the scene then stays whole, and the case fails later because
// the expected problem is not reported.
void drop(json& object, const std::string& type) {
  auto& list = object["components"];
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)["type"] == type) {
      list.erase(it);
      return;
    }
  }
}

// Runs one variant from text to report: parse kScene, apply the change to the JSON, load the
// result, check the levels and return each issue as text. The change comes before loading, so it
// can break anything the scene text can express. Each call has its own engine and its own copy of
// the scene, so cases do not affect each other and may run in any order.
std::vector<std::string> problems(const std::function<void(json&)>& change) {
  enginetest::QuietLog quiet;
  engine::Engine engine{enginetest::testConfig()};
  registerGameTypes(engine.types());
  json scene = json::parse(kScene);
  change(scene);
  engine::SceneReport report;
  auto parsed = engine::SceneLoader::parse(engine, "LevelTest", -1, scene.dump(), "levels.json", report);
  // GoogleTest's fatal ASSERT macros need a function returning void, so a failed load is only
  // recorded here and the if below guards the dereference.
  EXPECT_TRUE(parsed);
  // The loader must have no complaint of its own. That way the issues in the returned list come
  // from checkTransportLevels, and a variant the loader rejects fails here.
  EXPECT_TRUE(report.ok()) << (report.issues.empty() ? "" : report.issues[0].text());
  if (parsed) convoy::checkTransportLevels(engine, *parsed, "levels.json", report);
  std::vector<std::string> out;
  for (const auto& issue : report.issues) out.push_back(issue.text());
  return out;
}

TEST(TransportLevelCheck, TheSmallSceneHasNoProblems) {
  std::vector<std::string> seen = problems([](json&) {});
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(seen.empty()) << seen.front();
}

// One broken variant, used by both parameterised suites. A case passes when some issue is reported
// at where and contains message.
struct Broken {
  // Becomes the end of the test's name, so it must be unique within its suite and use only
  // letters, digits and underscores.
  const char* name;
  std::function<void(json&)> change;
  const char* where;    ///< Object path the problem is reported at.
  const char* message;  ///< Part of its message.
};

class TransportLevelCheckBroken : public testing::TestWithParam<Broken> {};

TEST_P(TransportLevelCheckBroken, IsReportedWithItsPath) {
  const Broken& b = GetParam();
  std::vector<std::string> seen = problems(b.change);
  // The colon after the path makes the match exact: a problem at Levels/Level1/End does not count
  // for Levels/Level1.
  std::string expected = std::string("levels.json: ") + b.where + ": ";
  bool found = false;
  // One matching issue is enough. A single change may cause several, such as one for each level
  // that uses the same camera, and the others are tolerated.
  for (const auto& s : seen) found = found || (s.starts_with(expected) && s.find(b.message) != std::string::npos);
  std::string all;
  for (const auto& s : seen) all += "\n  " + s;
  EXPECT_TRUE(found) << "expected at " << b.where << ": " << b.message << "\nseen:" << all;
}

// Each case breaks one rule, and near neighbours reach different messages. BusMissing puts null in
// slot 6 and keeps the list length; VehicleListTooShort erases entry 2 of three, so the slot
// itself is gone. In TargetsAfterTheFinalOne, last at index 0 of two ParkingObjects leaves 2 - 0 -
// 1 = 1 target unreachable. The expected texts hold indexes and paths from kScene, so reordering
// lists or children there means updating them here.
INSTANTIATE_TEST_SUITE_P(
    Levels, TransportLevelCheckBroken,
    testing::Values(
        Broken{"BusMissing", [](json& s) { component(at(s, "Levels/Level1"), "LevelsArchitecture")["vehicle"][6] = nullptr; },
               "Levels/Level1", "transport level 1: vehicle[6] is empty, needed by BusActive"},
        Broken{"CloseViewInsideTheBus", [](json& s) {
                 at(s, "Bus")["components"].push_back({{"type", "CameraMounts"}, {"closeView", {0, 0.2, 0.3}}});
                 // Half the size is 1.25, 1.3 and 5.5, so the point (0, 0.2, 0.3) lies well within
                 // a box around the bus's origin; Body has no position of its own in kScene.
                 component(at(s, "Bus/Body"), "BoxCollider")["size"] = {2.5, 2.6, 11};
               },
               "Levels/Level1", "vehicle[6] (Bus) has its close view inside its body"},
        Broken{"VehicleListTooShort", [](json& s) { component(at(s, "Levels/Level5"), "LevelsArchitecture")["vehicle"].erase(2); },
               "Levels/Level5", "the vehicle list has no entry 2, needed by TrailerTruck as vehicle[2]"},
        Broken{"NoFinalTarget", [](json& s) { component(at(s, "Levels/Level1/End"), "Parking")["last"] = false; },
               "Levels/Level1", "no entry of ParkingObjects has last set"},
        Broken{"TargetsAfterTheFinalOne", [](json& s) { component(at(s, "Levels/Level5/Depot"), "Parking")["last"] = true; },
               "Levels/Level5", "ParkingObjects[0] has last set, so the 1 target(s) after it are never reached"},
        Broken{"NoParkingOnATarget", [](json& s) { drop(at(s, "Levels/Level5/End"), "Parking"); },
               "Levels/Level5", "ParkingObjects[1] (Levels/Level5/End) has no Parking"},
        Broken{"BusLevelHidesItsFirstTarget", [](json& s) { at(s, "Levels/Level1/Stop")["active"] = false; },
               "Levels/Level1", "ParkingObjects[0] (Levels/Level1/Stop) is inactive in the scene"},
        Broken{"LaterTargetShownEarly", [](json& s) { at(s, "Levels/Level5/End")["active"] = true; },
               "Levels/Level5", "ParkingObjects[1] (Levels/Level5/End) is active in the scene"},
        Broken{"WalkerWithoutLookAt", [](json& s) { drop(at(s, "Levels/Level1/Waiting/P0"), "LookAt"); },
               "Levels/Level1", "criminals[0] (Levels/Level1/Waiting/P0) has no LookAt"},
        Broken{"WalkerAnimatorWithoutWalk",
               [](json& s) { component(at(s, "Levels/Level1/Waiting/P0"), "Animator")["parameters"][0]["name"] = "Run"; },
               "Levels/Level1", "its Animator has no parameter Walk"},
        Broken{"WalkerNotTagged", [](json& s) { at(s, "Levels/Level1/Waiting/P0").erase("tag"); },
               "Levels/Level1", "is not tagged criminal"},
        Broken{"BusWithoutDoor", [](json& s) { drop(at(s, "Bus/Door"), "PassengerDestroy"); },
               "Levels/Level1", "cannot get on: vehicle[6] (Bus) has no PassengerDestroy"},
        Broken{"ClosingWalkerMissing", [](json& s) { at(s, "Levels/Level1/Delivered")["children"].erase(1); },
               "Levels/Level1", "criminals (Levels/Level1/Delivered) has no child 1"},
        Broken{"ClosingWalkerWithoutAnimator", [](json& s) { drop(at(s, "Levels/Level1/Delivered/W0"), "Animator"); },
               "Levels/Level1", "criminals child 0 (Levels/Level1/Delivered/W0) has no Animator"},
        Broken{"NoBusPivot", [](json& s) { at(s, "Bus/BusPivotLookAt")["name"] = "Pivot"; },
               "Levels/Level1", "no object is named BusPivotLookAt"},
        Broken{"TwoStandPivots", [](json& s) { at(s, "Jail")["children"].push_back({{"name", "PivotForSeeing"}}); },
               "Jail/PivotForSeeing", "a second object named PivotForSeeing"},
        Broken{"FractionalTimeLimit", [](json& s) { component(at(s, "Levels/Level5"), "LevelsArchitecture")["timerval"] = 90.5; },
               "Levels/Level5", "timerval 90.5"},
        Broken{"NegativeEnemies", [](json& s) { component(at(s, "Levels/Level5"), "LevelsArchitecture")["TotalNoEnemies"] = -1; },
               "Levels/Level5", "TotalNoEnemies is -1, below 0"},
        Broken{"MoreRemainingThanTotal",
               [](json& s) { component(at(s, "Levels/Level5"), "LevelsArchitecture")["RemainingNoEnemies"] = 2; },
               "Levels/Level5", "RemainingNoEnemies 2 is outside 0 to TotalNoEnemies (0)"},
        Broken{"NoPlayerCollider", [](json& s) { at(s, "Levels/Level5/Truck/Body").erase("tag"); },
               "Levels/Level5", "vehicle[2] (Levels/Level5/Truck) has no solid collider on an object tagged Player"},
        Broken{"NoIntroCamera",
               [](json& s) {
                 json& kids = at(s, "Levels/Level5/Jeep")["children"];
                 // Jeep has ten children, and this removes 6 to 8: S6, IntroCamera and Sign. Seven
                 // remain, so there is no child 7. Taking out IntroCamera alone would move Sign
                 // into its place, and the index would still be filled. Arrow, which the level
                 // refers to, moves down to 6 but keeps its path.
                 kids.erase(kids.begin() + 6, kids.begin() + 9);
               },
               "Levels/Level5", "vehicle[1] (Levels/Level5/Jeep) has no child 7, needed by CameraAnim (its intro camera)"},
        Broken{"NoSpawn", [](json& s) { component(at(s, "Levels/Level5"), "LevelsArchitecture")["truckspawn"] = nullptr; },
               "Levels/Level5", "truckspawn is empty, needed by JeepActive"},
        Broken{"NoDummyTruck", [](json& s) { component(at(s, "Levels/Level5"), "LevelsArchitecture")["DummyTruck"] = nullptr; },
               "Levels/Level5", "DummyTruck is empty, needed by ParkVehicleInTruck"},
        Broken{"GuideWithoutController", [](json& s) { drop(at(s, "Levels/Level5/Truck/Arrow"), "LookAtTargetController"); },
               "Levels/Level5", "HeliArrow (Levels/Level5/Truck/Arrow) has no LookAtTargetController"},
        Broken{"NoFarClipCamera", [](json& s) { drop(at(s, "Rig/Pivot/View"), "Camera"); },
               "Levels/Level5", "has no Camera, needed by the far-clipping rule"},
        Broken{"LevelObjectActive", [](json& s) { at(s, "Levels/Level5")["active"] = true; },
               "Levels/Level5", "the level object is active in the scene"},
        Broken{"BriefingTextMisplaced", [](json& s) { at(s, "Hud/Objective")["children"].erase(0); },
               "Controller", "needs its message Text at child 1, child 0"},
        Broken{"NoTimeScript", [](json& s) { drop(at(s, "Controller"), "TimeScript"); },
               "Controller", "has no TimeScript"},
        Broken{"TruckWithoutBody", [](json& s) { component(at(s, "Controller"), "Gameplay_Script_Handler")["Truck"] = "Jail"; },
               "Controller", "Truck (Jail) has no Rigidbody to freeze"}),
    [](const testing::TestParamInfo<Broken>& info) { return info.param.name; });

// The gameplay scene itself, with its helicopter and ship levels broken one way at a time.
std::vector<std::string> gameplayProblems(const std::function<void(json&)>& change) {
  // Works like problems(), but starts from the scene file and does not require the loader's report
  // to be empty. Anything the loader reports therefore ends up in the returned list along with the
  // level check's issues.
  enginetest::QuietLog quiet;
  engine::Engine engine{enginetest::testConfig()};
  registerGameTypes(engine.types());
  // Neighbouring string literals are joined at compile time, so CONVOY_SOURCE_DIR must itself be a
  // literal. If the file cannot be opened, json::parse throws on the empty input and the test
  // fails.
  std::ifstream in(CONVOY_SOURCE_DIR "/assets/scenes/Level1.json");
  json scene = json::parse(in);
  change(scene);
  engine::SceneReport report;
  auto parsed = engine::SceneLoader::parse(engine, "Level1", -1, scene.dump(), "Level1.json", report);
  EXPECT_TRUE(parsed);
  if (parsed) convoy::checkTransportLevels(engine, *parsed, "Level1.json", report);
  std::vector<std::string> out;
  for (const auto& issue : report.issues) out.push_back(issue.text());
  return out;
}

class AirSeaLevelCheckBroken : public testing::TestWithParam<Broken> {};

// The baseline for the broken cases: an issue already present in the unchanged scene could satisfy
// one of them by chance.
TEST(AirSeaLevelCheck, TheGameplaySceneHasNoProblems) {
  std::vector<std::string> seen = gameplayProblems([](json&) {});
  EXPECT_TRUE(seen.empty()) << seen.front();
}

TEST(AirSeaLevelCheck, TheShipMayStartInTheHarbour) {
  std::vector<std::string> seen = gameplayProblems([](json& s) {
    // The height of -1 stays below the -0.5 limit quoted in ShipSpawnAboveTheWaterRule, so the
    // case is about the place alone. HarbourWithoutItsWater uses the same spot and must be
    // reported, which shows that the harbour's water is what makes it acceptable.
    at(s, "TransportLevels/Level4/Spawns/ShipSpawn")["position"] = json::array({-20, -1, 63});
  });
  EXPECT_TRUE(seen.empty()) << seen.front();
}

TEST_P(AirSeaLevelCheckBroken, IsReportedWithItsPath) {
  const Broken& b = GetParam();
  std::vector<std::string> seen = gameplayProblems(b.change);
  std::string expected = std::string("Level1.json: ") + b.where + ": ";
  bool found = false;
  for (const auto& s : seen) found = found || (s.starts_with(expected) && s.find(b.message) != std::string::npos);
  std::string all;
  for (const auto& s : seen) all += "\n  " + s;
  EXPECT_TRUE(found) << "expected at " << b.where << ": " << b.message << "\nseen:" << all;
}

// Expected numbers follow from the edits. A spawn height of 0.5 is not below -0.5; the bank case
// keeps the height at -1, so only its place over land is reported. Erasing one blip picture leaves
// 2 for 3 tags. Erasing ParkingObjects[2] of level 3 takes away the entry the helicopter stage
// aims at. Dropped components leave their objects in place, so paths such as the BlastRouter's
// still resolve and the report is about the missing component.
INSTANTIATE_TEST_SUITE_P(
    Levels, AirSeaLevelCheckBroken,
    testing::Values(
        Broken{"ShipSpawnAboveTheWaterRule",
               [](json& s) { at(s, "TransportLevels/Level4/Spawns/ShipSpawn")["position"][1] = 0.5; },
               "TransportLevels/Level4", "not below upLimit - 30 (-0.5): it could neither sail nor turn"},
        Broken{"ShipSpawnOnTheBank",
               [](json& s) { at(s, "TransportLevels/Level4/Spawns/ShipSpawn")["position"] = json::array({64, -1, 22}); },
               "TransportLevels/Level4", "the ship starts on land (TransportLevels/Level4/Spawns/ShipSpawn lies over no water"},
        Broken{"HarbourWithoutItsWater",
               [](json& s) {
                 // The spawn is moved to the spot accepted by TheShipMayStartInTheHarbour, so the
                 // removed component is the only difference from a scene that passes.
                 at(s, "TransportLevels/Level4/Spawns/ShipSpawn")["position"] = json::array({-20, -1, 63});
                 drop(at(s, "Map/Ground/Harbour/Water"), "Water_TriggreScript");
               },
               "TransportLevels/Level4", "the ship starts on land"},
        Broken{"ShipWithoutController", [](json& s) { drop(at(s, "Vehicles/Ship"), "SubmarineController"); },
               "TransportLevels/Level4", "vehicle[5] (Vehicles/Ship) has no SubmarineController"},
        Broken{"RadarShortOfBlips",
               [](json& s) { component(at(s, "Vehicles/Ship/Radar"), "RadarSystem")["Navtexture"].erase(2); },
               "TransportLevels/Level4", "has 3 tags but only 2 blip pictures"},
        Broken{"HelicopterCannotHover",
               [](json& s) {
                 component(at(s, "TransportLevels/Level3/HelicopterData/HeliModal"), "HelicopterController")["floatStrength"] = 0;
               },
               "TransportLevels/Level3", "floatStrength is not above 0"},
        Broken{"WreckWithoutBody",
               [](json& s) { drop(at(s, "TransportLevels/Level9/HelicopterData/HeliModal/BlastRouter"), "Rigidbody"); },
               "TransportLevels/Level9", "BlastRouter (TransportLevels/Level9/HelicopterData/HeliModal/BlastRouter) has no Rigidbody"},
        Broken{"NoAimAfterTheLanding",
               [](json& s) { component(at(s, "TransportLevels/Level3"), "LevelsArchitecture")["ParkingObjects"].erase(2); },
               "TransportLevels/Level3", "the helicopter stage aims at ParkingObjects[2], which does not exist"},
        Broken{"TwoAimsAfterTheLanding",
               [](json& s) {
                 // A string works because references are written as paths, here relative to the
                 // level object. The extra entry lands behind the final target, which gives the
                 // count of 1.
                 component(at(s, "TransportLevels/Level9"), "LevelsArchitecture")["ParkingObjects"].push_back("./Parkings/Landing");
               },
               "TransportLevels/Level9", "so the 1 target(s) after it are never reached"}),
    [](const testing::TestParamInfo<Broken>& info) { return info.param.name; });

}  // namespace
