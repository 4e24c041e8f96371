#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "app/GameTypes.h"
#include "platform/path/PathFollower.h"
#include "platform/ui/Animation.h"
#include "platform/render/Camera.h"
#include "transport/TireRotation.h"
#include "transport/TrafficGiveWay.h"
#include "transport/TrafficMovementHandler.h"
#include "transport/trafficcarScript.h"

using namespace engine;
using namespace convoy;

namespace {

/// Traffic on a straight road along +x with its stop volume 6 m ahead; a player's car to park in it.
struct TrafficFixture : physicstest::PhysicsFixture {
  TrafficFixture() { registerGameTypes(engine.types()); }

  template <class Handler>
  GameObject& trafficCar(const std::string& name, float z, int parts) {
    GameObject& car = engine.createObject(name);
    car.setActive(false);
    car.transform().setPosition({0, 1, z});
    auto& body = car.addComponent<Rigidbody>();
    body.isKinematic = true;
    auto& follower = car.addComponent<PathFollower>();
    follower.points = {{400, 1, z}, {0, 1, z}};
    follower.loop = true;
    follower.speed = 8;
    car.addComponent<Handler>();
    GameObject& animated = car.createChild("Animated");
    for (int i = 0; i < parts; ++i) {
      GameObject& p = animated.createChild("Part" + std::to_string(i));
      auto& anim = p.addComponent<Animation>();
      AnimationClip spin;
      spin.name = "Spin";
      spin.loop = true;
      spin.length = 1;
      spin.tracks.push_back({"", AnimatedProperty::Rotation, {{0, 0, 0, 0}, {1, 359, 0, 0}}});
      anim.clips = {spin};
      anim.clip = "Spin";
    }
    GameObject& solid = car.createChild("Shell");
    solid.addComponent<BoxCollider>().size = {2, 1.5f, 4};
    GameObject& zone = car.createChild("StopZone");
    zone.transform().setLocalPosition({0, 0, 6});
    auto& trigger = zone.addComponent<BoxCollider>();
    trigger.size = {4, 3, 6};
    trigger.isTrigger = true;
    car.setActive(true);
    return car;
  }

  /// A parked "Player" body with two colliders side by side (a truck and its trailer, say).
  GameObject& parkedPlayer(Vector3 at) {
    GameObject& o = engine.createObject("Player");
    o.setTag("Player");
    o.setActive(false);
    o.transform().setPosition(at);
    o.addComponent<Rigidbody>().isKinematic = true;
    for (int i = 0; i < 2; ++i) {
      GameObject& c = o.createChild(i == 0 ? "Cab" : "Trailer");
      c.setTag("Player");
      c.transform().setLocalPosition({0, 0, i == 0 ? 1.0f : -1.0f});
      c.addComponent<BoxCollider>().size = {1.5f, 1, 1};
    }
    o.setActive(true);
    return o;
  }

  static bool stopped(GameObject& car) { return car.getComponent<PathFollower>()->isPaused(); }
  static int playingParts(GameObject& car) {
    int n = 0;
    for (const auto& p : car.child(0).children()) n += p->getComponent<Animation>()->isPlaying() ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(TrafficFixture, PlayerParkedInTheVolumeKeepsThatCarStoppedAndNoOther) {
  GameObject& held = trafficCar<trafficcarScript>("Held", 0, 4);
  GameObject& other = trafficCar<TrafficMovementHandler>("Other", 40, 10);
  steps(5);
  // The cars drive towards +x, so their volumes lie ahead on x once they face the way they go.
  Vector3 ahead = held.transform().position() + held.transform().forward() * 6.0f;
  parkedPlayer(ahead + held.transform().forward() * 2.0f);
  steps(2);
  ASSERT_TRUE(stopped(held));
  Vector3 where = held.transform().position();
  Vector3 otherWas = other.transform().position();
  steps(500);  // ten seconds
  EXPECT_TRUE(stopped(held));
  EXPECT_EQ(playingParts(held), 0);
  EXPECT_NEAR(distance(held.transform().position(), where), 0.0f, 1e-3f);
  EXPECT_FALSE(stopped(other));
  EXPECT_EQ(playingParts(other), 10);
  EXPECT_GT(distance(other.transform().position(), otherWas), 70.0f);
}

TEST_F(TrafficFixture, LeavingWithOneOfTwoPlayerCollidersResumesUntilTheNextStay) {
  GameObject& car = trafficCar<TrafficMovementHandler>("Van", 0, 10);
  steps(5);
  GameObject& player = parkedPlayer(car.transform().position() + car.transform().forward() * 6.0f);
  steps(3);
  ASSERT_TRUE(stopped(car));
  ASSERT_EQ(playingParts(car), 0);
  // One of the two colliders goes: the exit report lets the van go at once although the other
  // collider is still in its volume...
  player.child(1).setActive(false);
  EXPECT_FALSE(stopped(car));
  EXPECT_EQ(playingParts(car), 10);
  // ...and the next physics step's stay report of the other one stops it again.
  steps(1);
  EXPECT_TRUE(stopped(car));
  EXPECT_EQ(playingParts(car), 0);
  // When the last one goes, it drives on for good.
  player.child(0).setActive(false);
  steps(50);
  EXPECT_FALSE(stopped(car));
  EXPECT_EQ(playingParts(car), 10);
}

TEST_F(TrafficFixture, ReportsFromOtherTagsAreIgnored) {
  GameObject& car = trafficCar<trafficcarScript>("Car", 0, 4);
  steps(5);
  box("Crate", car.transform().position() + car.transform().forward() * 6.0f, {1, 1, 1});
  steps(10);
  EXPECT_FALSE(stopped(car));
  EXPECT_EQ(playingParts(car), 4);
}

namespace {

/// A car driving out along +x on the lane at z -2.5 that turns round to the left at x 40 onto the
/// lane at z 2.5, as the level's loops do, with the turn volume the level's cars carry (2 m wide,
/// 4 m long): from its tail to 7 m past its middle, over its own lane and the one on its left.
struct TurnFixture : TrafficFixture {
  GameObject& car = turningCar();
  BoxCollider* turnZone = car.findChild("TurnZone")->getComponent<BoxCollider>();

  GameObject& turningCar() {
    GameObject& c = trafficCar<trafficcarScript>("Car", -2.5f, 4);
    auto& follower = *c.getComponent<PathFollower>();
    follower.points = {{40, 1, -2.5f}};
    for (int k = 1; k < 8; ++k) {
      float a = 3.14159265f * static_cast<float>(k) / 8.0f;
      follower.points.push_back({40 + 2.5f * std::sin(a), 1, -2.5f * std::cos(a)});
    }
    follower.points.push_back({40, 1, 2.5f});
    follower.points.push_back({0, 1, 2.5f});
    follower.turnSpeed = 160;
    GameObject& zone = c.createChild("TurnZone");
    auto& box = zone.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {8, 3, 9.5f};
    box.center = {-2.5f, 0, 2.25f};
    box.setEnabled(false);
    return c;
  }

  /// A long player's vehicle standing in the lane the car turns into, its tail beside the turn.
  GameObject& playerInTheOtherLane(float tailX) {
    GameObject& o = engine.createObject("Player");
    o.setTag("Player");
    o.transform().setPosition({tailX - 5.0f, 1, 2.5f});
    o.addComponent<Rigidbody>().isKinematic = true;
    o.addComponent<BoxCollider>().size = {2.5f, 2, 10};
    o.transform().setRotation(Quaternion::lookRotation({-1, 0, 0}));
    return o;
  }
};

}  // namespace

TEST_F(TurnFixture, TheTurnVolumeIsOnComingUpToTheBendNotSwingingRound) {
  steps(50);  // one second: on the straight, well short of the bend
  EXPECT_FALSE(turnZone->enabled());
  while (car.transform().position().x < 36.0f) steps(1);
  EXPECT_TRUE(turnZone->enabled());
  // Swinging round it does not stop half-way, across both lanes.
  while (car.transform().position().z < -1.0f) steps(1);
  EXPECT_FALSE(turnZone->enabled());
  while (car.transform().position().z < 2.4f || car.transform().position().x > 34.0f) steps(1);
  EXPECT_FALSE(turnZone->enabled()) << "back on the straight of the other lane";
}

TEST_F(TurnFixture, ItWaitsForThePlayerInTheLaneItTurnsIntoAndThenTurns) {
  // The player's tail stands beside the bend, out of the stop volume ahead of the car, which
  // points along its own lane until it swings round.
  GameObject& player = playerInTheOtherLane(42.0f);
  while (car.transform().position().x < 34.0f) steps(1);
  steps(100);
  EXPECT_TRUE(stopped(car));
  EXPECT_LT(car.transform().position().x, 40.0f) << "it waits before it swings round";
  player.setActive(false);
  steps(150);
  EXPECT_FALSE(stopped(car));
  EXPECT_GT(car.transform().position().z, 2.0f) << "round to the other lane";
  EXPECT_LT(dot(car.transform().forward(), Vector3{1, 0, 0}), -0.9f);
}

TEST_F(TurnFixture, StoodStillInTheBendItWaitsForATailBesideItBeforeSwingingOn) {
  // Half-way round, the player's long vehicle in the other lane stops it (its stop volume points
  // across that lane now), then drives on west: out of the stop volume, its tail is still beside
  // the car's bonnet, where the car would swing.
  while (car.transform().position().x < 40.0f || car.transform().forward().z < 0.6f) steps(1);
  ASSERT_FALSE(turnZone->enabled());
  GameObject& player = playerInTheOtherLane(48.0f);
  steps(3);
  ASSERT_TRUE(stopped(car));
  player.transform().setPosition({37, 1, 2.5f});  // the tail at x 42
  steps(100);
  EXPECT_TRUE(turnZone->enabled());
  EXPECT_TRUE(stopped(car)) << "the tail is in its turn volume";
  player.setActive(false);
  steps(150);
  EXPECT_FALSE(stopped(car));
  EXPECT_GT(car.transform().position().z, 2.0f);
}

namespace {

/// A traffic car that gives way, and a long player's vehicle standing in its stop volume: it stays
/// in the volume however far the car backs off.
struct GiveWayFixture : TrafficFixture {
  GameObject& car = trafficCar<trafficcarScript>("Car", 0, 4);
  TrafficGiveWay& giveWay = car.addComponent<TrafficGiveWay>();
  Vector3 start;

  GiveWayFixture() { giveWay.backOff = 4.0f; }

  GameObject& longPlayer() {
    steps(5);
    start = car.transform().position();
    GameObject& o = engine.createObject("Player");
    o.setTag("Player");
    // From just clear of the car's shell to far beyond its volume.
    o.transform().setPosition(start + car.transform().forward() * 11.5f);
    o.transform().setRotation(car.transform().rotation());
    o.addComponent<Rigidbody>().isKinematic = true;
    o.addComponent<BoxCollider>().size = {2, 2, 18};
    return o;
  }
  float backedOff() { return dot(start - car.transform().position(), car.transform().forward()); }
};

}  // namespace

TEST_F(GiveWayFixture, KeptStandingItBacksOffWaitsAndLeavesPlayOnlyUnseen) {
  longPlayer();
  steps(150);  // three seconds: it waits, as any car does
  ASSERT_TRUE(stopped(car));
  EXPECT_NEAR(backedOff(), 0.0f, 0.05f);
  steps(200);  // seven seconds: it has backed off its 4 m along its lane, and stands
  EXPECT_NEAR(backedOff(), giveWay.backOff, 0.05f);
  EXPECT_TRUE(stopped(car));
  EXPECT_EQ(playingParts(car), 0);
  // Seen by a camera, it stays in play however long it is kept...
  GameObject& eye = engine.createObject("Eye");
  eye.transform().setPosition(car.transform().position() - car.transform().forward() * 30.0f);
  eye.transform().setRotation(car.transform().rotation());
  eye.addComponent<Camera>();
  steps(400);  // fifteen seconds
  EXPECT_TRUE(car.activeSelf());
  EXPECT_NEAR(backedOff(), giveWay.backOff, 0.05f);
  // ...and once the camera looks away, it goes.
  eye.transform().setRotation(Quaternion::lookRotation(car.transform().forward() * -1.0f));
  steps(2);
  EXPECT_FALSE(car.activeSelf());
}

TEST_F(GiveWayFixture, ThePlayerGoneItWaitsAWhileThenDrivesOn) {
  GameObject& player = longPlayer();
  steps(400);  // eight seconds: backed off
  ASSERT_NEAR(backedOff(), giveWay.backOff, 0.05f);
  player.setActive(false);
  steps(100);  // two seconds: still giving way, though the stop-and-go part would let it go
  EXPECT_TRUE(stopped(car));
  EXPECT_NEAR(backedOff(), giveWay.backOff, 0.05f);
  steps(100);  // past its three seconds: on along its path, up to where it stood and beyond
  EXPECT_FALSE(stopped(car));
  EXPECT_EQ(playingParts(car), 4);
  steps(100);
  EXPECT_LT(backedOff(), -2.0f);
  EXPECT_FLOAT_EQ(giveWay.blockedFor, 0.0f);
}

TEST_F(GiveWayFixture, APlayerPassingThroughItsVolumeIsNoReasonToBackOff) {
  GameObject& player = longPlayer();
  steps(150);  // three seconds, less than it waits before giving way
  player.setActive(false);
  steps(10);
  player.setActive(true);
  steps(150);  // three more: the count started again
  EXPECT_TRUE(stopped(car));
  EXPECT_FLOAT_EQ(giveWay.backedOff, 0.0f);
  EXPECT_LT(backedOff(), 0.0f);  // it only ever came on
}

namespace {

struct SpinCase {
  const char* name;
  bool onWayPoint;
  float fixedRpm;
  float carSpeed;          // m/s along the car's forward axis, given once the car stands
  float degreesPerSecond;  // expected; NAN: the physics wheel's own rate at that moment
  int sign;                // expected direction of the turn
};

class WheelSpin : public physicstest::PhysicsFixture, public ::testing::WithParamInterface<SpinCase> {};

/// Signed angle of a turn about x, in degrees.
float angleAboutX(const Quaternion& q) { return 2.0f * std::atan2(q.x, q.w) * 180.0f / 3.14159265f; }

}  // namespace

TEST_P(WheelSpin, TurnsAboutItsOwnXAxisAtTheRate) {
  const SpinCase& c = GetParam();
  registerGameTypes(engine.types());
  ground();
  CarController& car = this->car("Car", {0, 0.7f, 0});
  CarWheel& wheel = *car.gameObject().child(1).getComponent<CarWheel>();
  GameObject& tyre = car.gameObject().createChild("TyreMesh");
  tyre.transform().setLocalEulerAngles({10, 0, 0});
  auto& spin = tyre.addComponent<TireRotation>();
  spin.Wheel = &wheel;
  spin.OnWayPoint = c.onWayPoint;
  spin.SpeedOfTireRot = c.fixedRpm;
  steps(60);  // settle on the suspension
  car.gameObject().getComponent<Rigidbody>()->velocity = car.transform().forward() * c.carSpeed;
  steps(5);
  Quaternion before = tyre.transform().localRotation();
  const float dt = 0.02f;
  engine.frame(dt);
  float turned = angleAboutX(before.inverse() * tyre.transform().localRotation());
  float expected = std::isnan(c.degreesPerSecond) ? wheel.rpm() / 60.0f * 360.0f * dt : c.degreesPerSecond * dt;
  EXPECT_NEAR(turned, expected, 1e-2f) << c.name;
  if (c.sign == 0) EXPECT_NEAR(turned, 0.0f, 1e-3f) << c.name;
  else EXPECT_EQ(turned > 0.0f ? 1 : -1, c.sign) << c.name << " turned " << turned;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, WheelSpin,
    ::testing::Values(SpinCase{"default150rpmIs900DegreesASecond", true, 150, 0, 900, 1},
                      SpinCase{"fixedRateIgnoresTheRollingWheel", true, 150, -6, 900, 1},
                      SpinCase{"wheelAtRestDoesNotTurn", false, 150, 0, 0, 0},
                      SpinCase{"physicsRateForwards", false, 150, 6, NAN, 1},
                      SpinCase{"negativePhysicsRateTurnsBackwards", false, 150, -6, NAN, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TireRotationRule, StopWayPointSwitchesToThePhysicsRateForGood) {
  TireRotation spin;
  spin.OnWayPoint = true;
  spin.StopWayPoint();
  EXPECT_FALSE(spin.OnWayPoint);
  EXPECT_FLOAT_EQ(TireRotation::degreesPerSecond(150), 900.0f);
  EXPECT_FLOAT_EQ(TireRotation::degreesPerSecond(-30), -180.0f);
}
