#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "app/GameTypes.h"
#include "platform/car/CarCamera.h"
#include "platform/render/Camera.h"
#include "transport/CameraMounts.h"
#include "transport/MountedViews.h"

using namespace engine;
using namespace convoy;

namespace {

/// A car on the ground heading +z, the chase rig following it 10 m behind and 5 m up, and a high
/// view mounted 16 m behind and 14 m up, as the gameplay scene builds them.
struct ViewFixture : physicstest::PhysicsFixture {
  CarController& driven = makeCar();
  GameObject& rig = engine.createObject("RcMainCam");
  GameObject& high = rig.createChild("Pivot").createChild("High");
  CarCamera& chase = rig.addComponent<CarCamera>();

  ViewFixture() {
    registerGameTypes(engine.types());
    high.addComponent<Camera>();
    auto& views = rig.addComponent<MountedViews>();
    views.chase = &chase;
    views.highView = &high;
    steps(50);
    chase.setTarget(&driven.gameObject());
    steps(1);
  }
  CarController& makeCar() {
    ground();
    CarController& c = car("Car", {0, 0.7f, 0});
    c.gameObject().addComponent<CameraMounts>();  // high view (0, 14, -16)
    return c;
  }
  Vector3 look() const { return driven.transform().position() + Vector3::up() * chase.lookAtHeight; }
  static bool inside(const GameObject& wall, Vector3 p) {
    Vector3 c = wall.transform().position();
    Vector3 half = wall.getComponent<BoxCollider>()->size * 0.5f;
    return std::fabs(p.x - c.x) < half.x && std::fabs(p.y - c.y) < half.y && std::fabs(p.z - c.z) < half.z;
  }
  float out(const GameObject& view) const { return (view.transform().position() - look()).length(); }
};

}  // namespace

TEST_F(ViewFixture, BehindAWallBothViewsComeInShortOfItAndGoBackOutOnceItHasGone) {
  const float chaseOut = out(rig), highOut = out(high);
  ASSERT_GT(chaseOut, 10.0f);
  ASSERT_GT(highOut, 20.0f);
  // A house 6 m behind the car, tall and wide: both lines to the car pass through it.
  GameObject& house = box("House", {0, 6, -7}, {30, 12, 2});
  steps(1);
  for (GameObject* view : {&rig, &high}) {
    Vector3 p = view->transform().position();
    EXPECT_FALSE(inside(house, p)) << view->name();
    EXPECT_GT(p.z, -6.0f + CarCamera::kViewMargin * 0.5f) << view->name() << " on the car's side of the wall";
    // Pulled in along its own line: still straight behind, looking the same way.
    EXPECT_NEAR(p.x, 0.0f, 0.05f) << view->name();
  }
  EXPECT_GT(dot(rig.transform().forward(), Vector3{0, 0, 1}), 0.5f) << "the rig still looks at the car";
  house.setActive(false);
  steps(1);
  EXPECT_LT(out(rig), chaseOut - 1.0f) << "the rig goes back out smoothly, not at a jump";
  steps(100);
  EXPECT_NEAR(out(rig), chaseOut, 0.05f);
  EXPECT_NEAR(out(high), highOut, 0.05f);
}

TEST_F(ViewFixture, ACrownStopsTheViewAndAParkingZoneDoesNot) {
  const float chaseOut = out(rig);
  // A parking zone round the camera's place: a trigger, and no reason to come in.
  GameObject& zone = box("Zone", rig.transform().position(), {8, 8, 8}, true);
  steps(30);
  EXPECT_NEAR(out(rig), chaseOut, 0.05f);
  zone.setActive(false);
  // A tree's crown between: a trigger tagged as a view blocker.
  GameObject& crown = box("Crown", {0, 4.5f, -6}, {4, 3, 3}, true);
  crown.setTag(std::string(CarCamera::kViewBlockerTag));
  steps(1);
  EXPECT_LT(out(rig), chaseOut - 2.0f);
  EXPECT_FALSE(inside(crown, rig.transform().position()));
}

TEST_F(ViewFixture, ACarPutDownElsewhereHasTheRigStraightBehindItAtOnce) {
  // A spawn 60 m off, facing the other way: no slow swing from the front of it.
  world.teleport(driven.gameObject(), {60, 0.7f, 40}, Quaternion::euler(0, 180, 0));
  steps(1);
  Vector3 behind = rig.transform().position() - driven.transform().position();
  EXPECT_LT(dot(behind, driven.transform().forward()), -9.0f) << "behind the car, not in front of it";
  EXPECT_GT(dot(rig.transform().forward(), driven.transform().forward()), 0.8f);
}
