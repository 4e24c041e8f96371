// The traffic part of --check-scenes: a well-made car passes; each broken variant is reported with
// the vehicle's path and what is wrong.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "app/GameTypes.h"
#include "platform/core/SceneLoader.h"
#include "transport/TrafficCheck.h"

namespace {

using nlohmann::json;

// The broken variants below pick parts by position, so the order matters: components are body,
// follower, script; children are the animated wheels, the shell and the stop zone.
const char* kCar = R"({"name": "Car", "components": [
   {"type": "Rigidbody", "isKinematic": true},
   {"type": "PathFollower", "points": [[0, 0, 0], [10, 0, 0]], "loop": true},
   {"type": "trafficcarScript"}],
  "children": [
   {"name": "Animated", "children": [
     {"name": "W0", "components": [{"type": "Animation"}]}, {"name": "W1", "components": [{"type": "Animation"}]},
     {"name": "W2", "components": [{"type": "Animation"}]}, {"name": "W3", "components": [{"type": "Animation"}]}]},
   {"name": "Shell", "components": [{"type": "BoxCollider"}]},
   {"name": "StopZone", "components": [{"type": "BoxCollider", "isTrigger": true}]}]})";

// Applies change to a fresh copy of the car, loads it in a one-car scene and returns the text of
// every issue in the report. The car sits under Traffic, which gives it the path Traffic/Car.
std::vector<std::string> problems(const std::function<void(json&)>& change) {
  enginetest::QuietLog quiet;
  engine::Engine engine{enginetest::testConfig()};
  registerGameTypes(engine.types());
  json car = json::parse(kCar);
  change(car);
  json scene = {{"objects", json::array({{{"name", "Traffic"}, {"children", json::array({car})}}})}};
  engine::SceneReport report;
  auto parsed = engine::SceneLoader::parse(engine, "TrafficTest", -1, scene.dump(), "traffic.json", report);
  EXPECT_TRUE(parsed);
  // The loader and the traffic check write to the same report. It must be empty of loader problems
  // here, or they would be counted as findings of the check.
  EXPECT_TRUE(report.ok()) << (report.issues.empty() ? "" : report.issues[0].text());
  if (parsed) convoy::checkTraffic(engine, *parsed, "traffic.json", report);
  std::vector<std::string> out;
  for (const auto& issue : report.issues) out.push_back(issue.text());
  return out;
}

// One way to spoil the car: change edits its JSON, and expected is a piece of the message that
// must result.
struct Broken {
  const char* name;
  std::function<void(json&)> change;
  const char* expected;
};

class TrafficCheckBroken : public ::testing::TestWithParam<Broken> {};

}  // namespace

TEST(TrafficCheck, AWellMadeCarHasNoProblems) { EXPECT_TRUE(problems([](json&) {}).empty()); }

TEST_P(TrafficCheckBroken, IsReportedWithThePath) {
  auto found = problems(GetParam().change);
  // Exactly one issue: a single fault must not set off further reports. The assertion also guards
  // the found[0] reads below.
  ASSERT_EQ(found.size(), 1u) << (found.empty() ? "nothing reported" : found[0]);
  EXPECT_NE(found[0].find("Traffic/Car"), std::string::npos) << found[0];
  EXPECT_NE(found[0].find(GetParam().expected), std::string::npos) << found[0];
}

// Each case makes one change to a car that otherwise passes. Positions count from zero, so erasing
// wheel 3 leaves children 0 to 2 and the report names child 3. The lorry case changes only the
// script type: four wheels are enough for the car but not for a type that needs 10 animated parts.
// The last argument names each test after its case, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficCheckBroken,
    ::testing::Values(
        Broken{"NoFollower", [](json& c) { c["components"].erase(1); }, "no PathFollower"},
        Broken{"OneWaypoint", [](json& c) { c["components"][1]["points"] = json::array({{0, 0, 0}}); },
               "fewer than two waypoints"},
        Broken{"DynamicBody", [](json& c) { c["components"][0]["isKinematic"] = false; }, "kinematic Rigidbody"},
        Broken{"ThreeWheels", [](json& c) { c["children"][0]["children"].erase(3); }, "has no child 3"},
        Broken{"WheelWithoutAnimation", [](json& c) { c["children"][0]["children"][2].erase("components"); },
               "W2 has no Animation"},
        Broken{"NoStopVolume", [](json& c) { c["children"].erase(2); }, "no trigger collider"},
        Broken{"TaggedPlayer", [](json& c) { c["children"][1]["tag"] = "Player"; }, "is tagged Player"},
        Broken{"LorryWithFourWheels", [](json& c) { c["components"][2]["type"] = "TrafficMovementHandler"; },
               "10 animated parts"}),
    [](const auto& info) { return std::string(info.param.name); });
