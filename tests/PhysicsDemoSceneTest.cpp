/*
 * Loads the demo scene, presses its on-screen controls and follows the car into a trigger zone
 * until it is parked there. Listeners on the zone and on the car's root write to one journal,
 * which is checked after each phase. The phases depend on each other: the final stay counts hold
 * only if the car stopped inside the zone.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/ui/Button.h"

using namespace engine;
using physicstest::PhysicsFixture;

// The demo scene is driven the way a playtest script drives it: press and release on the
// on-screen controls, then wait.
TEST_F(PhysicsFixture, DemoSceneCarDrivesIntoTheZoneOnTheAccelerateControl) {
  // Created before the load, because the checks below read what loading logged.
  enginetest::QuietLog log;
  ASSERT_TRUE(engine.loadSceneNow("PhysicsDemo"));
  ASSERT_TRUE(engine.find("Zone") && engine.find("Car"));
  EXPECT_TRUE(log.contains("scene PhysicsDemo loaded"));
  EXPECT_EQ(log.contains("error"), false);
  auto& zone = listen(*engine.find("Zone"), "zone");
  listen(*engine.find("Car"), "car");
  Button& accelerate = *engine.find("Canvas/Accelerate")->getComponent<Button>();
  Button& handbrake = *engine.find("Canvas/Handbrake")->getComponent<Button>();
  auto& car = *engine.find("Car")->getComponent<CarController>();
  EXPECT_EQ(engine.findWithTag("MainCamera"), engine.find("RcMainCam/Pivot/Camera"));

  steps(50);  // wait 1
  EXPECT_TRUE(journal.empty()) << "the zone is ahead of the car";

  accelerate.pointerDown();  // press Canvas/Accelerate
  steps(150);                // wait 3
  accelerate.pointerUp(true);  // release Canvas/Accelerate
  EXPECT_EQ(count("zone:enter:Body"), 1);
  EXPECT_EQ(zone.lastTag, "Player") << "the tag of the reported collider's own object";
  EXPECT_EQ(count("car:enter:Zone"), 1);
  EXPECT_GT(count("zone:stay:Body"), 0);

  handbrake.pointerDown();  // press Canvas/Handbrake
  steps(150);               // wait 3
  handbrake.pointerUp(true);
  EXPECT_NEAR(car.speed(), 0.0f, 0.3f) << "stopped";

  // Drops the reports from driving and braking, so the 25 steps of 0.02 s can be matched exactly.
  journal.clear();
  steps(25);  // wait 0.5
  EXPECT_EQ(count("zone:stay:Body"), 25) << "parked inside: one stay each step";
  EXPECT_EQ(count("car:stay:Zone"), 25);
  EXPECT_EQ(count("zone:exit:Body"), 0);
}
