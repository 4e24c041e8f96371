// How each road vehicle of the transport levels drives, with the chassis and tuning the gameplay
// scene gives it: a vehicle let go rolls to rest, the hand-brake holds it, Down backs it up at
// once, and the steering turns corners at walking pace without spinning it at speed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "GameplaySceneSupport.h"
#include "platform/car/CarController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using nlohmann::json;

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kStep = 0.02f;

/// A vehicle of the gameplay scene by its path there.
struct VehicleClass {
  const char* name;
  const char* path;
};

const VehicleClass kClasses[] = {
    {"Jeep", "TransportLevels/Level2/ArmyJeep"},
    {"Bus", "Vehicles/ArmyBus"},
    {"TrailerTruck", "TransportLevels/Level5/TrailerTruck"},
    {"Tank", "TransportLevels/Level6/Tank"},
    {"TankTransporter", "TransportLevels/Level6/TankTransporter"},
    {"ArmyTruck", "TransportLevels/Level10/ArmyTruck"},
};

/// The vehicle's running gear alone: its body, tuning, solid collider and wheels, without the
/// models, cameras, arrows and cargo that reach into the rest of the level.
json chassis(const json& vehicle) {
  json out = {{"name", "Vehicle"}, {"tag", "Player"}, {"position", {0, 1.5, 0}}, {"components", json::array()},
              {"children", json::array()}};
  for (const json& c : vehicle["components"]) {
    if (c["type"] == "Rigidbody" || c["type"] == "CarController") out["components"].push_back(c);
  }
  for (const json& child : vehicle["children"]) {
    json kept = {{"name", child["name"]}, {"components", json::array()}};
    for (const char* key : {"position", "rotation", "tag"}) {
      if (child.contains(key)) kept[key] = child[key];
    }
    bool wheel = false, solid = false;
    for (json c : child.value("components", json::array())) {
      if (c["type"] == "CarWheel") {
        c.erase("model");
        kept["components"].push_back(c);
        wheel = true;
      } else if (c["type"] == "BoxCollider" && !c.value("isTrigger", false)) {
        kept["components"].push_back(c);
        solid = true;
      }
    }
    if (wheel || solid) out["children"].push_back(kept);
  }
  return out;
}

struct Drive {
  BulletWorld world;
  Engine engine{enginetest::testConfig()};
  CarController* car = nullptr;
  Rigidbody* body = nullptr;

  explicit Drive(const VehicleClass& c) {
    engine.setPhysics(&world);
    json scene = {{"objects", {{{"name", "Ground"}, {"components", {{{"type", "PlaneCollider"}}}}},
                               chassis(scenetest::sceneObject(c.path))}}};
    if (!engine.loadSceneFromText("Feel", scene.dump())) throw std::runtime_error("scene did not load");
    GameObject* vehicle = engine.find("Vehicle");
    car = vehicle->getComponent<CarController>();
    body = vehicle->getComponent<Rigidbody>();
    seconds(2);  // settle on the wheels
  }
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s / kStep)); i < n; ++i) engine.frame(kStep);
  }
  void step() { engine.frame(kStep); }
  Vector3 at() const { return car->transform().position(); }
  float heading() const { return std::atan2(car->transform().forward().x, car->transform().forward().z) * kDegrees; }
  void clear() {
    car->throttleInput = car->brakeInput = car->steerInput = 0.0f;
    car->handbrakeInput = false;
  }
  /// Drives straight up to `v` m/s (within 20 s).
  void reach(float v) {
    car->throttleInput = 1.0f;
    for (int i = 0; i < 1000 && car->speed() < v; ++i) step();
    clear();
  }
  /// Holds the speed near `v` while the steering is held at `steer` for `s` seconds.
  void cruise(float v, float steer, float s) {
    car->steerInput = steer;
    for (int i = 0, n = static_cast<int>(std::lround(s / kStep)); i < n; ++i) {
      car->throttleInput = car->speed() < v ? 1.0f : 0.0f;
      step();
    }
  }
};

float wrap(float d) {
  d = std::fmod(d + 540.0f, 360.0f);
  return d - 180.0f;
}

class VehicleFeel : public ::testing::TestWithParam<VehicleClass> {};

}  // namespace

TEST_P(VehicleFeel, LetGoFrom10MetresASecondItComesToRestWithinAFewSeconds) {
  Drive d(GetParam());
  d.reach(10.0f);
  Vector3 from = d.at();
  float t = 0.0f;
  while (std::abs(d.car->speed()) > 0.2f && t < 20.0f) d.step(), t += kStep;
  float metres = distance(d.at(), from);
  RecordProperty("stopping_metres", std::to_string(metres));
  EXPECT_LT(t, 4.5f) << GetParam().name << " took " << t << " s";
  EXPECT_LT(metres, 20.0f) << GetParam().name << " rolled on " << metres << " m";
  EXPECT_GT(metres, 10.0f) << GetParam().name << ": a coast, not a brake (" << metres << " m)";
}

TEST_P(VehicleFeel, TheHandbrakeStopsItAndHoldsItStillWhateverElseIsHeld) {
  Drive d(GetParam());
  d.reach(10.0f);
  d.car->handbrakeInput = true;
  d.car->throttleInput = 1.0f;  // a player holding Up and Space together
  d.seconds(4);
  EXPECT_LT(std::abs(d.car->speed()), 0.2f) << GetParam().name;
  Vector3 held = d.at();
  d.seconds(4);
  EXPECT_LT(distance(d.at(), held), 0.15f) << GetParam().name << " crept while held";
  d.car->throttleInput = 0.0f;
  d.car->brakeInput = 1.0f;
  d.seconds(2);
  EXPECT_LT(distance(d.at(), held), 0.15f) << GetParam().name << " backed up on the hand-brake";
}

TEST_P(VehicleFeel, DownFromStandstillBacksUpAtOnce) {
  Drive d(GetParam());
  d.car->brakeInput = 1.0f;
  float t = 0.0f;
  while (d.car->speed() > -1.0f && t < 5.0f) d.step(), t += kStep;
  RecordProperty("reverse_seconds", std::to_string(t));
  EXPECT_LT(t, 0.8f) << GetParam().name << " took " << t << " s to back up at 1 m/s";
}

TEST_P(VehicleFeel, FullLockTurnsAJunctionAtWalkingPaceAndLeavesRoomAtSpeed) {
  // The tank and the transporter top out near 15 m/s: they are measured a little below their top.
  Drive probe(GetParam());
  const float fast = std::min(15.0f, probe.car->maxSpeed - 2.0f);
  for (float v : {5.0f, fast}) {
    Drive d(GetParam());
    d.reach(v);
    d.cruise(v, 1.0f, 3.0f);
    float before = d.heading();
    d.cruise(v, 1.0f, 1.0f);
    float yawRate = wrap(d.heading() - before) / kDegrees;  // rad/s over that second
    float radius = std::abs(d.car->speed() / yawRate);
    RecordProperty("turn_radius_at_" + std::to_string(static_cast<int>(v)), std::to_string(radius));
    EXPECT_GT(d.car->transform().up().y, 0.95f) << GetParam().name << " leans over at " << v << " m/s";
    if (v <= 5.0f) {
      EXPECT_LT(radius, 16.0f) << GetParam().name << " cannot turn a junction at 5 m/s: radius " << radius << " m";
      EXPECT_GT(radius, 4.0f) << GetParam().name;
    } else {
      // Full lock at speed asks a sideways pull well within the tyres' grip, so the vehicle turns
      // without spinning, and still turns.
      float sideways = v * v / radius;
      EXPECT_LT(sideways, 5.0f) << GetParam().name << " at " << v << " m/s turns on a " << radius << " m circle";
      EXPECT_GT(sideways, 2.0f) << GetParam().name << " hardly steers at " << v << " m/s: " << radius << " m";
    }
  }
}

TEST_P(VehicleFeel, AShortPressFollowsTheRoad) {
  // A tap of a steering key: a third of a second at a junction's pace turns the vehicle part of
  // the way, not round onto the grass.
  Drive d(GetParam());
  d.reach(7.0f);
  float before = d.heading();
  d.cruise(7.0f, 1.0f, 0.3f);
  d.cruise(7.0f, 0.0f, 2.0f);
  float turned = std::abs(wrap(d.heading() - before));
  RecordProperty("tap_degrees", std::to_string(turned));
  EXPECT_LT(turned, 20.0f) << GetParam().name << " turned " << turned << " degrees";
  EXPECT_GT(turned, 1.0f) << GetParam().name;
  EXPECT_NEAR(d.car->steerAngle(), 0.0f, 0.5f) << "the steering came back";
}

INSTANTIATE_TEST_SUITE_P(EveryRoadVehicle, VehicleFeel, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<VehicleClass>& info) { return std::string(info.param.name); });
