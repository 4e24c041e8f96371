/*
 * Starts rotation tweens on one object in a test engine, advances it in frames of 0.05 s and reads
 * the local angles back. The parameterised cases check the halfway and the final angles of
 * rotateTo and rotateFrom, including turns that cross 0 degrees. The other tests check what a
 * frame loop alone would hide: the immediate jump of rotateFrom, a newer tween taking over one
 * component, and tweens slowing with game time.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/tween/RotationTween.h"

using namespace engine;

namespace {

struct TweenFixture : ::testing::Test {
  Engine engine{enginetest::testConfig()};
  GameObject& control = engine.createObject("Control");

  // Rounds to the nearest whole frame: 0.6 s gives 12 frames, and adding 0.5 keeps a quotient just
  // under 12 from being cut to 11.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / 0.05f + 0.5f); ++i) engine.frame(0.05f);
  }
  Vector3 angles() const { return control.transform().localEulerAngles(); }
};

struct EndCase {
  const char* name;
  Vector3 start;
  EulerAngles angles;
  bool from;
  Vector3 end;
};

class TweenEnd : public TweenFixture, public ::testing::WithParamInterface<EndCase> {};

}  // namespace

TEST_P(TweenEnd, EndsExactlyAtTheAngleChangingOnlyTheNamedComponent) {
  const EndCase& c = GetParam();
  control.transform().setLocalEulerAngles(c.start);
  if (c.from) RotationTween::rotateFrom(control, c.angles, 1.0f);
  else RotationTween::rotateTo(control, c.angles, 1.0f);
  seconds(0.5f);
  Vector3 halfway = angles();
  seconds(0.6f);
  // Exact equality works only if the last step writes the target itself instead of adding up
  // increments.
  EXPECT_EQ(angles(), c.end);
  EXPECT_FALSE(control.getComponent<RotationTween>()->running());
  // Halfway (with the default ease, exactly half) the named component is between the two, the
  // others untouched.
  for (int axis = 0; axis < 3; ++axis) {
    float h = axis == 0 ? halfway.x : axis == 1 ? halfway.y : halfway.z;
    float e = axis == 0 ? c.end.x : axis == 1 ? c.end.y : c.end.z;
    float s = axis == 0 ? c.start.x : axis == 1 ? c.start.y : c.start.z;
    if (c.from) s = (axis == 0 ? c.angles.x : axis == 1 ? c.angles.y : c.angles.z).value_or(s);
    // Takes the shorter way round before halving. For "shortWayRound" e - s is -315, which becomes
    // 45, so the midpoint is 315 + 22.5 = 337.5.
    float mid = s + ([](float d) { return d > 180 ? d - 360 : d < -180 ? d + 360 : d; }(e - s)) / 2;
    EXPECT_NEAR(h, wrapDegrees(mid), 1e-3f) << c.name << " axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenEnd,
    ::testing::Values(EndCase{"pressX", {0, 0, 0}, {.x = 45.0f}, false, {45, 0, 0}},
                      EndCase{"releaseX", {45, 0, 0}, {.x = 0.0f}, false, {0, 0, 0}},
                      EndCase{"negativeY", {0, 0, 0}, {.y = -45.0f}, false, {0, 315, 0}},
                      EndCase{"shortWayRound", {0, 315, 0}, {.y = 0.0f}, false, {0, 0, 0}},
                      EndCase{"othersStay", {20, 30, 40}, {.z = -15.0f}, false, {20, 30, 345}},
                      EndCase{"fromAngle", {0, 0, 0}, {.z = 90.0f}, true, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, RotateFromJumpsToTheAngleAtOnce) {
  RotationTween::rotateFrom(control, {.z = 90.0f}, 1.0f);
  EXPECT_EQ(angles(), (Vector3{0, 0, 90}));
}

TEST_F(TweenFixture, NewestTweenOfAComponentWinsFromWhereTheObjectIs) {
  RotationTween::rotateTo(control, {.x = 45.0f}, 1.0f);
  RotationTween::rotateTo(control, {.y = 90.0f}, 1.0f);  // another component: both run
  seconds(0.5f);
  float pressedHalfway = angles().x;
  ASSERT_NEAR(pressedHalfway, 22.5f, 1e-3f);
  RotationTween::rotateTo(control, {.x = 0.0f}, 1.0f);  // released before the press finished
  float highest = pressedHalfway;
  for (int i = 0; i < 22; ++i) {
    engine.frame(0.05f);
    // A tiny undershoot below 0 would read as almost 360, so angles above 180 count as 0 here.
    highest = std::max(highest, angles().x > 180 ? 0.0f : angles().x);
  }
  EXPECT_EQ(highest, pressedHalfway) << "turns straight back from where it had got to";
  EXPECT_EQ(angles(), (Vector3{0, 90, 0})) << "the y tween ran on to its end";
}

TEST_F(TweenFixture, StandsStillWhileGameTimeIsPaused) {
  RotationTween::rotateTo(control, {.x = 45.0f}, 1.0f);
  // Three seconds at this scale are 0.00003 s of game time, which turns the object by about 0.001
  // degrees.
  engine.time().setTimeScale(1e-5f);
  seconds(3);
  EXPECT_LT(angles().x, 0.01f);
  engine.time().setTimeScale(1);
  seconds(1.1f);
  EXPECT_EQ(angles().x, 45.0f);
}
