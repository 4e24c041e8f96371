// How each road vehicle of the transport levels drives, with the chassis and tuning the gameplay
// scene gives it: a vehicle let go rolls to rest, the hand-brake holds it, Down backs it up at
// once, and the steering turns corners at walking pace without spinning it at speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "GameplaySceneSupport.h"
#include "platform/car/CarController.h"
#include "platform/car/CarWheel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using nlohmann::json;

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kStep = 0.02f;

/// The kinds of 90-degree junction on the routes of the levels (tools/scenes/level1_levels.py and
/// level1_tank.py): a turn to the right or the left, where the road the vehicle comes up carries
/// on past the crossing or ends at its far edge (a T or a corner).
enum Junction : unsigned { kRightOnward = 1, kRightEnd = 2, kLeftOnward = 4, kLeftEnd = 8 };

/// A vehicle of the gameplay scene by its path there, and the junctions its levels' routes turn at
/// (the depot's and the dock's yards, open ground, aside). A long vehicle may swing out into the
/// far lane before it turns right, as long vehicles must; the others turn from their own lane.
struct VehicleClass {
  const char* name;
  const char* path;
  unsigned junctions;
  bool swingsOut = false;
};

const VehicleClass kClasses[] = {
    {"Jeep", "TransportLevels/Level2/ArmyJeep", kRightEnd | kRightOnward | kLeftOnward},  // levels 2, 5, 8
    {"Bus", "Vehicles/ArmyBus", kRightOnward | kRightEnd | kLeftEnd},                     // levels 1, 7
    {"TrailerTruck", "TransportLevels/Level5/TrailerTruck", kRightOnward | kLeftOnward, true},  // levels 4, 5
    {"Tank", "TransportLevels/Level6/Tank", kLeftOnward | kRightEnd},                     // level 6
    {"TankTransporter", "TransportLevels/Level6/TankTransporter", kRightOnward | kLeftOnward, true},  // level 6
    // Level 10 drives it straight up Base Road; it is held to the hardest junction all the same.
    {"ArmyTruck", "TransportLevels/Level10/ArmyTruck", kRightEnd},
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

  explicit Drive(const VehicleClass& c, json extra = json::array()) {
    engine.setPhysics(&world);
    json scene = {{"objects", {{{"name", "Ground"}, {"components", {{{"type", "PlaneCollider"}}}}},
                               chassis(scenetest::sceneObject(c.path))}}};
    for (json& o : extra) scene["objects"].push_back(std::move(o));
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


// --- A 90-degree junction of two roads ---------------------------------------------------------
//
// The map's roads are 10 m of asphalt, a lane each way. A vehicle comes up its own (right-hand)
// lane of one road and turns into the other, where it may use both lanes: its wheels stay on the
// asphalt of the two roads. Seen from the vehicle as it starts: the road it is on runs along +z,
// its centre line at x = 0, and the road it turns into crosses at z = junction.

constexpr float kRoadHalfWidth = 5.0f;
constexpr float kTyreHalfWidth = 0.2f;  // a wheel's place is its middle; its tread reaches this far out

struct Point {
  float x, z;
};

/// On the asphalt of the two roads, for a turn to the right (+x) with the crossing road's centre
/// line at z = junction: the way in carries on past the crossing (`onward`) or ends at the
/// crossing road's far edge, and the crossing road runs on to the right.
bool onAsphalt(Point p, float junction, bool onward) {
  const float h = kRoadHalfWidth - kTyreHalfWidth;
  const bool wayIn = std::abs(p.x) <= h && (onward || p.z <= junction + h);
  const bool wayOut = std::abs(p.z - junction) <= h && p.x >= -h;
  return wayIn || wayOut;
}

/// Whether some start in the vehicle's own lane (x from `laneFrom` to `laneTo`), some distance
/// before the junction, keeps every wheel of `track` (the wheels' places, the start at the origin
/// heading +z, turning right) on the asphalt: the start a newcomer finds by trying.
bool fitsTheJunction(const std::vector<Point>& track, const std::vector<Point>& start, float laneFrom, float laneTo,
                     bool onward) {
  for (float lane = -kRoadHalfWidth; lane <= kRoadHalfWidth; lane += 0.1f) {
    bool inLane = std::all_of(start.begin(), start.end(), [&](Point p) {
      return p.x + lane >= laneFrom + kTyreHalfWidth && p.x + lane <= laneTo - kTyreHalfWidth;
    });
    if (!inLane) continue;
    for (float junction = 0.0f; junction <= 60.0f; junction += 0.25f) {
      bool fits = std::all_of(track.begin(), track.end(),
                              [&](Point p) { return onAsphalt({p.x + lane, p.z}, junction, onward); });
      if (fits) return true;
    }
  }
  return false;
}

/// A junction of one kind, seen as a turn to the right: a left turn is its mirror, where the
/// vehicle's own lane is the one on the far side of the crossing.
struct JunctionShape {
  const char* name;
  Junction kind;
  float side;  // the steering: 1 right, -1 left
  bool onward;
  float laneFrom, laneTo;
};

const JunctionShape kShapes[] = {
    {"right, road on", kRightOnward, 1.0f, true, 0.0f, kRoadHalfWidth},
    {"right, road ends", kRightEnd, 1.0f, false, 0.0f, kRoadHalfWidth},
    {"left, road on", kLeftOnward, -1.0f, true, -kRoadHalfWidth, 0.0f},
    {"left, road ends", kLeftEnd, -1.0f, false, -kRoadHalfWidth, 0.0f},
};

/// The wheels' places of a vehicle, seen from the middle of its rear axle, heading +z.
struct Wheelbase {
  std::vector<Point> wheels;
};

Wheelbase wheelsFromRearAxle(const CarController& car) {
  Wheelbase out;
  float rear = 0.0f;
  int fixed = 0;
  for (const Ref<CarWheel>& w : car.wheels()) {
    Vector3 local = car.transform().inverseTransformPoint(w->transform().position());
    out.wheels.push_back({local.x, local.z});
    if (!w->steer) rear += local.z, ++fixed;
  }
  rear /= static_cast<float>(std::max(fixed, 1));
  for (Point& p : out.wheels) p.z -= rear;
  return out;
}

/// The widest turn the junction allows this vehicle: the largest radius of its rear axle's path
/// on a perfect quarter circle (and a few metres straight after it) that still fits.
float widestTurnThatFits(const Wheelbase& base, const JunctionShape& shape) {
  auto track = [&](float radius) {
    std::vector<Point> out;
    for (int deg = 0; deg <= 90; ++deg) {
      float a = static_cast<float>(deg) / kDegrees;
      Point axle{radius - radius * std::cos(a), radius * std::sin(a)};
      for (Point w : base.wheels) {
        out.push_back({axle.x + w.x * std::cos(a) + w.z * std::sin(a), axle.z - w.x * std::sin(a) + w.z * std::cos(a)});
      }
    }
    for (float run = 1.0f; run <= 6.0f; run += 1.0f) {
      for (Point w : base.wheels) out.push_back({radius + run + w.z, radius - w.x});
    }
    return out;
  };
  float lo = 2.0f, hi = 60.0f;
  for (int i = 0; i < 30; ++i) {
    float mid = (lo + hi) / 2;
    (fitsTheJunction(track(mid), base.wheels, shape.laneFrom, shape.laneTo, shape.onward) ? lo : hi) = mid;
  }
  return lo;
}

/// A junction taken at a steady `v`: full lock from the start, let go once the vehicle has turned
/// 90 degrees, until the steering is straight again.
struct Turn {
  std::vector<Point> track;  // every wheel's place, every step, seen from the start
  std::vector<Point> start;  // the wheels' places at the start
  float radius = 0.0f;       // of the rear axle's path, at full lock
  float turned = 0.0f;       // degrees, when the steering is straight again
  float leanest = 1.0f;      // least `up.y` on the way
};

Turn takeJunction(const VehicleClass& c, float v, float side) {
  Drive d(c);
  d.reach(v);
  d.cruise(v, 0.0f, 2.0f);
  const Vector3 origin = d.at();
  const float heading0 = d.heading();
  const float cs = std::cos(heading0 / kDegrees), sn = std::sin(heading0 / kDegrees);
  auto seen = [&](Vector3 p) {
    float dx = p.x - origin.x, dz = p.z - origin.z;
    return Point{dx * cs - dz * sn, dx * sn + dz * cs};
  };
  auto wheels = [&](std::vector<Point>& into) {
    // A left turn is kept as its mirror image, a right turn.
    for (const Ref<CarWheel>& w : d.car->wheels()) {
      Point p = seen(w->transform().position());
      into.push_back({p.x * side, p.z});
    }
  };
  Turn t;
  wheels(t.start);
  d.car->steerInput = side;
  bool letGo = false;
  for (int i = 0; i < 1500; ++i) {
    d.car->throttleInput = d.car->speed() < v ? 1.0f : 0.0f;
    d.step();
    wheels(t.track);
    t.leanest = std::min(t.leanest, d.car->transform().up().y);
    float turned = wrap(d.heading() - heading0) * side;
    if (!letGo && std::abs(turned) > 45.0f && std::abs(turned) < 60.0f && t.radius == 0.0f) {
      // Half way round the steering is at full lock: the radius of the rear axle's path now.
      float axleZ = 0.0f;
      int fixed = 0;
      for (const Ref<CarWheel>& w : d.car->wheels()) {
        if (!w->steer) axleZ += d.car->transform().inverseTransformPoint(w->transform().position()).z, ++fixed;
      }
      Vector3 rear = d.car->transform().transformPoint({0.0f, 0.0f, axleZ / static_cast<float>(std::max(fixed, 1))});
      Vector3 pv = d.body->pointVelocity(rear);
      t.radius = std::hypot(pv.x, pv.z) / std::max(std::abs(d.body->angularVelocity.y), 1e-3f);
    }
    if (!letGo && turned >= 90.0f) {
      letGo = true;
      d.car->steerInput = 0.0f;
    }
    if (letGo && std::abs(d.car->steerAngle()) < 0.5f) {
      t.turned = turned;
      break;
    }
  }
  return t;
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

TEST_P(VehicleFeel, FullLockAt25To30KmHTakesEachJunctionOfItsRoutesOnTheAsphalt) {
  // A newcomer comes to a junction at 25 to 30 km/h and holds the steering key through it: the
  // vehicle turns inside the two roads (its own lane in, either lane out) without leaning over.
  Drive probe(GetParam());
  const Wheelbase base = wheelsFromRearAxle(*probe.car);
  for (JunctionShape shape : kShapes) {
    if (!(GetParam().junctions & shape.kind)) continue;
    if (GetParam().swingsOut) shape.laneFrom = -kRoadHalfWidth, shape.laneTo = kRoadHalfWidth;
    const float widest = widestTurnThatFits(base, shape);
    for (float kmh : {25.0f, 30.0f}) {
      Turn t = takeJunction(GetParam(), kmh / 3.6f, shape.side);
      std::printf("%-16s %-17s %2.0f km/h: rear axle on a %4.1f m circle, the junction allows %4.1f m\n",
                  GetParam().name, shape.name, static_cast<double>(kmh), static_cast<double>(t.radius),
                  static_cast<double>(widest));
      EXPECT_TRUE(fitsTheJunction(t.track, t.start, shape.laneFrom, shape.laneTo, shape.onward))
          << GetParam().name << " turning " << shape.name << " at " << kmh << " km/h on a " << t.radius
          << " m circle leaves the asphalt: the junction allows " << widest << " m";
      EXPECT_NEAR(t.turned, 90.0f, 20.0f) << GetParam().name << " at " << kmh << " km/h turned " << t.turned;
      EXPECT_GT(t.leanest, 0.95f) << GetParam().name << " leans over at " << kmh << " km/h";
    }
  }
}

TEST_P(VehicleFeel, FullLockAtTopSpeedNeitherSpinsNorRollsIt) {
  Drive d(GetParam());
  const float top = d.car->maxSpeed * 0.92f;
  d.reach(top);
  float leanest = 1.0f, slip = 0.0f;
  d.car->steerInput = 1.0f;
  for (int i = 0; i < 200; ++i) {
    d.car->throttleInput = 1.0f;
    d.step();
    leanest = std::min(leanest, d.car->transform().up().y);
    Vector3 v = d.body->velocity;
    if (std::hypot(v.x, v.z) > 3.0f) {
      float along = std::atan2(v.x, v.z) * kDegrees;
      slip = std::max(slip, std::abs(wrap(along - d.heading())));
    }
  }
  RecordProperty("top_speed_slip_degrees", std::to_string(slip));
  EXPECT_GT(leanest, 0.9f) << GetParam().name << " rolls at " << top << " m/s";
  EXPECT_LT(slip, 12.0f) << GetParam().name << " slides sideways at " << top << " m/s";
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

namespace {

/// A guard rail as the map's (a 0.4 m wide, 1.2 m high box, of the scenery's friction) along x at
/// z = `z`, 80 m long.
json guardRail(float z) {
  return json::array({{{"name", "Rail"}, {"position", {0, 0.6, z}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {80, 1.2, 0.4}}}}}}});
}

struct WallCase {
  const char* name;
  float angle;  // degrees off the rail the vehicle heads in
  float speed;  // m/s as it meets the rail
};

class AgainstARail : public ::testing::TestWithParam<std::tuple<VehicleClass, WallCase>> {};

}  // namespace

TEST_P(AgainstARail, ItSlidesAlongAndSteersAwayWithTheThrottleHeld) {
  // Driven into a guard rail or a wall, the vehicle scrapes along it, and steering away with the
  // throttle still held takes it off, without backing up first.
  const auto& [vehicle, hit] = GetParam();
  Drive d(vehicle, guardRail(0.0f));
  // Start well back from the rail (z = 0), heading into it at the angle, in a line that meets it.
  const float a = hit.angle / kDegrees;
  const float run = 30.0f;
  d.car->placeAt({-run * std::cos(a), 1.5f, -run * std::sin(a)}, {std::cos(a), 0.0f, std::sin(a)});
  d.seconds(1);
  bool met = false;
  for (int i = 0; i < 1500 && !met; ++i) {
    d.car->throttleInput = d.car->speed() < hit.speed ? 1.0f : 0.0f;
    d.step();
    met = i > 100 && d.at().z > -12.0f && std::abs(d.body->velocity.z) < 0.3f;  // it gets no nearer the rail
  }
  ASSERT_TRUE(met) << vehicle.name << " never reached the rail";
  // Against it now: hold the throttle a moment, then steer away from it (to the right, -z side)
  // until it drives off, nose turned away from the rail.
  d.car->throttleInput = 1.0f;
  d.seconds(1.0f);
  d.car->steerInput = 1.0f;
  auto nose = [&] { return std::atan2(d.car->transform().forward().z, d.car->transform().forward().x) * kDegrees; };
  float off = -1.0f;
  for (int i = 0; i < 400 && off < 0.0f; ++i) {
    d.step();
    if (d.car->speed() > 2.0f && nose() < 0.0f && d.at().z < -3.0f) off = (i + 1) * kStep;
  }
  RecordProperty("seconds_to_drive_off", std::to_string(off));
  EXPECT_GT(off, 0.0f) << vehicle.name << " " << hit.name << ": still on the rail after 8 s, nose at " << nose()
                       << " degrees, " << d.car->speed() << " m/s";
  d.car->steerInput = 0.0f;
  d.seconds(2.0f);
  EXPECT_GT(d.car->speed(), 2.0f) << vehicle.name << " " << hit.name << " drives on";
  EXPECT_GT(d.car->transform().up().y, 0.9f) << vehicle.name << " " << hit.name;
  EXPECT_EQ(d.car->wedgedSeconds(), 0.0f) << vehicle.name << " " << hit.name;
}

INSTANTIATE_TEST_SUITE_P(EveryRoadVehicle, AgainstARail,
                         ::testing::Combine(::testing::ValuesIn(kClasses),
                                            ::testing::Values(WallCase{"Glancing", 20.0f, 8.0f},
                                                              WallCase{"NoseOn", 60.0f, 4.0f},
                                                              WallCase{"HeadOn", 90.0f, 4.0f})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(EveryRoadVehicle, VehicleFeel, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<VehicleClass>& info) { return std::string(info.param.name); });
