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

namespace {

/// Where a view's line of sight meets the ground (y 0), along z; far ahead when it looks up.
float groundSeenAt(const GameObject& view) {
  Vector3 p = view.transform().position(), f = view.transform().forward();
  if (f.y > -1e-3f) return 1e9f;
  return p.z + f.z * (p.y / -f.y);
}

}  // namespace

TEST_F(ViewFixture, InATunnelBothViewsDropUnderTheRoofBehindTheCarAndLookAlongTheRoad) {
  // Walls either side and a roof 3.5 m over the road, from well behind the car to well ahead.
  box("WallLeft", {-3.5f, 2, 0}, {1, 4, 60});
  box("WallRight", {3.5f, 2, 0}, {1, 4, 60});
  GameObject& roof = box("Roof", {0, 4, 0}, {8, 1, 60});
  steps(30);
  const float nose = driven.transform().position().z + 2.1f;
  for (GameObject* view : {&rig, &high}) {
    Vector3 p = view->transform().position();
    EXPECT_FALSE(inside(roof, p)) << view->name();
    EXPECT_LT(p.y, 3.5f - CarCamera::kViewMargin * 0.5f) << view->name() << " under the roof";
    EXPECT_GT(p.y, driven.transform().position().y) << view->name() << " over the car's middle";
    EXPECT_LT(p.z, -8.0f) << view->name() << " still well behind the car, not pulled in onto its back";
    EXPECT_GT(view->transform().forward().z, 0.9f) << view->name() << " looks along the tunnel";
    EXPECT_GT(groundSeenAt(*view), nose) << view->name() << " sees the road ahead of the car, not the roof";
  }
  // Out of the tunnel the views go back up behind the car: smoothly, not at a jump.
  roof.setActive(false);
  steps(1);
  EXPECT_LT(rig.transform().position().y, 4.0f);
  EXPECT_LT(high.transform().position().y, 4.0f);
  steps(150);
  EXPECT_GT(rig.transform().position().y, 5.0f);
  EXPECT_GT(high.transform().position().y, 12.0f);
}

TEST_F(ViewFixture, BackedAgainstAWallBothViewsRiseOverTheCarAndLookDownAlongTheWay) {
  // A house 0.6 m behind the car's tail: straight behind there is no room for a view.
  GameObject& house = box("House", {0, 6, -3.2f}, {30, 12, 1});
  steps(30);
  const Vector3 car = driven.transform().position();
  const float roofTop = car.y + 0.65f, nose = car.z + 2.1f;
  for (GameObject* view : {&rig, &high}) {
    Vector3 p = view->transform().position();
    EXPECT_FALSE(inside(house, p)) << view->name();
    EXPECT_GT(p.z, -2.7f) << view->name() << " on the car's side of the wall";
    EXPECT_GT(p.y, roofTop + 1.5f) << view->name() << " over the car, not in it";
    Vector3 f = view->transform().forward();
    EXPECT_GT(f.z, 0.8f) << view->name() << " looks the way the car goes";
    EXPECT_LT(f.y, -0.1f) << view->name() << " and down onto the road";
    EXPECT_GT(groundSeenAt(*view), nose + 5.0f) << view->name() << " sees the road ahead of the nose";
  }
  // Driven away from the wall, the views come back down behind the car.
  house.setActive(false);
  steps(150);
  EXPECT_LT(rig.transform().position().z, car.z - 8.0f);
  EXPECT_LT(high.transform().position().z, car.z - 14.0f);
}
