/*
 * Drives a truck along a two-point path in fixed 0.02 s frames and checks its position, its
 * heading and how often the end event fires. The fixture owns the engine, the follower and a
 * watcher whose counter the end event raises. Each test changes the follower, lets time pass and
 * compares against distances worked out from the speed of 5 m/s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "platform/path/PathFollower.h"

using namespace engine;
using enginetest::Probe;

namespace {

struct PathFixture : ::testing::Test {
  std::vector<std::string> journal;
  Engine engine{enginetest::testConfig()};
  GameObject& truck = engine.createObject("Truck");
  PathFollower& follower = truck.addComponent<PathFollower>();
  // Must stay the last member: its initialiser uses both the engine and the follower, which are
  // built in declaration order.
  Probe& ends = addEndProbe();

  Probe& addEndProbe() {
    engine.types().add<Probe>();
    GameObject& o = engine.createObject("EndWatcher");
    Probe& p = o.addComponent<Probe>();
    p.label = "end";
    follower.onPathEnd.bindings.push_back({&o, "Probe", "Add", Value{int32_t{1}}, false});
    // From the origin this makes 10 m north and then 10 m east, 20 m in all, or four seconds at 5
    // m/s.
    follower.points = {{0, 0, 10}, {10, 0, 10}};
    follower.speed = 5;
    return p;
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, since a quotient just under a whole number would
    // otherwise lose one.
    for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) engine.frame(0.02f);
  }
  Vector3 where() const { return truck.transform().position(); }
};

void expectAt(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(distance(actual, expected), 0.0f, 1e-3f) << "at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace

TEST_F(PathFixture, FollowsTheWaypointsAndStopsAtTheEnd) {
  seconds(1);
  expectAt(where(), {0, 0, 5});
  EXPECT_NEAR(truck.transform().forward().z, 1.0f, 1e-4f) << "faces the way it goes";
  seconds(2);  // 10 m along, 5 m round the corner
  expectAt(where(), {5, 0, 10});
  EXPECT_NEAR(truck.transform().forward().x, 1.0f, 1e-4f);
  seconds(3);
  expectAt(where(), {10, 0, 10});
  EXPECT_TRUE(follower.finished());
  EXPECT_EQ(ends.count, 1) << "the end event ran once";
  seconds(1);
  expectAt(where(), {10, 0, 10});
  EXPECT_EQ(ends.count, 1);
}

TEST_F(PathFixture, PauseStopsWhereItStandsAndResumeCarriesOnFromThere) {
  seconds(1);
  follower.pause();
  Vector3 stood = where();
  expectAt(stood, {0, 0, 5});
  seconds(2);
  expectAt(where(), stood);
  follower.resume();
  seconds(0.5f);
  expectAt(where(), {0, 0, 7.5f});
  seconds(1.5f);
  expectAt(where(), {5, 0, 10});
}

TEST_F(PathFixture, LoopHeadsForTheFirstWaypointAgainAndReportsEachLap) {
  follower.loop = true;
  // Start at the first corner: one lap is 10 m out and 10 m back, four seconds.
  truck.transform().setPosition({0, 0, 10});
  seconds(4);
  expectAt(where(), {0, 0, 10});
  seconds(4);
  EXPECT_EQ(ends.count, 2);
  EXPECT_FALSE(follower.finished());
}

TEST_F(PathFixture, WaypointObjectsAreReadWhereTheyAreNow) {
  GameObject& a = engine.createObject("A");
  a.transform().setPosition({0, 0, 4});
  // The fixture's points are still set, so ending at the object also shows that waypoint objects
  // take precedence over them.
  follower.waypoints = {&a};
  seconds(0.4f);
  a.transform().setPosition({0, 2, 0});  // the waypoint moves
  seconds(2);
  expectAt(where(), {0, 2, 0});
}

TEST_F(PathFixture, ATurnSpeedSwingsItRoundGraduallyWhileItKeepsToThePath) {
  follower.turnSpeed = 90.0f;
  // Up to the corner (10 m north at 5 m/s), then east: the heading turns 90 degrees in one second.
  seconds(1.9f);
  EXPECT_NEAR(truck.transform().forward().z, 1.0f, 1e-4f);
  // Of these 0.6 s the first 0.1 s finishes the leg north, leaving 0.5 s for 2.5 m east and 45
  // degrees of turn.
  seconds(0.6f);
  expectAt(where(), {2.5f, 0, 10});
  Vector3 f = truck.transform().forward();
  EXPECT_NEAR(std::atan2(f.x, f.z) * 180.0f / 3.14159265f, 45.0f, 2.0f) << "halfway round after half a second";
  seconds(0.6f);
  EXPECT_NEAR(truck.transform().forward().x, 1.0f, 1e-4f);
}
