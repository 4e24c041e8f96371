/*
 * Pins down the rotation conventions shared by Quaternion and Transform: degrees, +Z forward, and
 * roll, then pitch, then yaw about the world axes. The Quaternion tests use bare values, while
 * each Transform test builds its own Engine, so no state passes between tests. Vectors and angles
 * are compared with a tolerance unless a value has to come back exactly.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

using namespace engine;

namespace {
// There is no wrap-around: 0 and 359.9999 count as far apart, so expected angles must be written
// in the form the getter returns.
void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Quaternion, EulerRoundTripsToTheCanonicalRange) {
  struct Case {
    Vector3 in, out;
  };
  // Pitch past 90 comes back as an equal orientation: 120 reads as 60 with yaw and roll at 180. At
  // exactly 90, yaw and roll turn about one axis, and the whole turn is expected in yaw.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},       {{30, 0, 0}, {30, 0, 0}},     {{-30, 0, 0}, {330, 0, 0}},
      {{0, 90, 0}, {0, 90, 0}},     {{0, -90, 0}, {0, 270, 0}},   {{0, 0, 45}, {0, 0, 45}},
      {{10, 20, 30}, {10, 20, 30}}, {{0, 450, 0}, {0, 90, 0}},    {{89, 0, 0}, {89, 0, 0}},
      {{90, 0, 0}, {90, 0, 0}},     {{90, 30, 0}, {90, 30, 0}},   {{120, 0, 0}, {60, 180, 180}},
  };
  for (const Case& c : cases) {
    Vector3 e = Quaternion::euler(c.in).eulerAngles();
    expectNear(e, c.out, 1e-3f);
    EXPECT_GE(e.x, 0.0f);
    EXPECT_LT(e.x, 360.0f);
  }
}

TEST(Quaternion, AppliesRollThenPitchThenYaw) {
  // Roll 90 turns right into up; pitch 90 then turns up into back... each about the world axes in
  // that order, which is the same as yaw, pitch, roll about the object's own axes.
  Quaternion q = Quaternion::euler(90, 90, 90);
  Quaternion composed = Quaternion::angleAxis(90, Vector3::up()) * Quaternion::angleAxis(90, Vector3::right()) *
                        Quaternion::angleAxis(90, Vector3::forward());
  // Two perpendicular directions fix a rotation, so agreeing on right and forward is enough.
  expectNear(q * Vector3::right(), composed * Vector3::right());
  expectNear(q * Vector3::forward(), composed * Vector3::forward());
  // Yaw 90 about +Y turns forward (+Z) to the right (+X).
  expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  // Pitch 90 about +X turns forward down.
  expectNear(Quaternion::euler(90, 0, 0) * Vector3::forward(), -Vector3::up());
}

TEST(Quaternion, SlerpAndLookRotation) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::euler(0, 90, 0);
  expectNear(slerp(a, b, 0.5f).eulerAngles(), {0, 45, 0});
  // The factor is clamped to 1: at 2.0 the result is b itself, not a turn of 180.
  expectNear(slerp(a, b, 2.0f).eulerAngles(), {0, 90, 0});
  expectNear(Quaternion::lookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
  expectNear(Quaternion::lookRotation({0, 0, -1}).eulerAngles(), {0, 180, 0});
}

TEST(Transform, WorldAndLocalFollowTheParent) {
  Engine engine{enginetest::testConfig()};
  GameObject& parent = engine.createObject("P");
  GameObject& child = parent.createChild("C");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  child.transform().setLocalPosition({0, 0, 2});
  // The parent's yaw of 90 turns the child's local +Z to world +X, so 10 + 2 gives 12.
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().eulerAngles(), {0, 90, 0});
  child.transform().setPosition({10, 5, 0});
  expectNear(child.transform().localPosition(), {0, 5, 0});
  EXPECT_EQ(parent.transform().eulerAngles(), (Vector3{0, 90, 0})) << "angles set are read back exactly";
}

TEST(Transform, MovesAndTurnsInOwnOrWorldFrame) {
  Engine engine{enginetest::testConfig()};
  Transform& t = engine.createObject("T").transform();
  t.setEulerAngles({0, 90, 0});
  t.translate({0, 0, 1}, Space::Self);
  expectNear(t.position(), {1, 0, 0});
  t.translate({0, 0, 1}, Space::World);
  expectNear(t.position(), {1, 0, 1});
  t.rotate({10, 0, 0}, Space::Self);
  expectNear(t.eulerAngles(), {10, 90, 0});
  t.lookAt({1, 0, 5});
  expectNear(t.forward(), {0, 0, 1});
}

TEST(Transform, TurningAboutOwnXReadsPitchUpToNinety) {
  Engine engine{enginetest::testConfig()};
  Transform& sun = engine.createObject("Sun").transform();
  sun.setEulerAngles({50, 30, 0});
  for (int i = 0; i < 40; ++i) sun.rotate({1, 0, 0}, Space::Self);
  // Forty turns on top of 50 are compared exactly, so no rounding may show; turn 41 makes 91,
  // which reads as 89.
  EXPECT_EQ(sun.eulerAngles().x, 90.0f) << "a whole-degree turn lands on exactly 90";
  sun.rotate({1, 0, 0}, Space::Self);
  EXPECT_NEAR(sun.eulerAngles().x, 89.0f, 1e-3f) << "past the top the pitch comes down again";
}
