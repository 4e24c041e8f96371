/*
 * Checks the handlers that turn an on-screen driving control when it is pressed or released. Each
 * test calls a handler by its registered name with the path of the control, runs the engine in
 * frames of 0.05 seconds, and reads the control's local angles while the turn is under way or
 * done. One table covers where each handler ends; the other tests cover the jump of allbutton, a
 * release in mid-turn, a missing sound, and keyboard keys that trigger the handlers through a
 * Button's key events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "app/GameTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/RotationTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "vehicles/carcontrolbuttonsanim.h"

using namespace engine;
using namespace convoy;

namespace {

/// Signed difference of two angles, in (-180, 180].
float angleDiff(float a, float b) { return std::fmod(a - b + 540.0f, 360.0f) - 180.0f; }

struct ControlFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  Engine engine{enginetest::testConfig()};
  GameObject& hud = engine.createObject("HUD");
  GameObject& control = hud.createChild("Accelerate");
  carcontrolbuttonsanim* anim = nullptr;

  // The types are registered before a test can call a handler, since call() looks the component up
  // by its type name. The handlers sit on a separate object and find the control by path, so the
  // names HUD and Accelerate must match the path that call() passes.
  ControlFixture() {
    registerGameTypes(engine.types());
    anim = &engine.createObject("Controls").addComponent<carcontrolbuttonsanim>();
    control.transform().setLocalEulerAngles({0, 0, 0});
  }
  // Rounds to a whole number of frames, because the division may land just below one. For example
  // 0.55 gives 11 frames and 1.05 gives 21.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / 0.05f + 0.5f); ++i) engine.frame(0.05f);
  }
  Vector3 angles() const { return control.transform().localEulerAngles(); }
  // Returns nothing because ASSERT_NE needs a void function. A failed assertion leaves this helper
  // but not the test that called it.
  void call(const std::string& op) {
    const OperationInfo* info = engine.types().find("carcontrolbuttonsanim")->operation(op);
    ASSERT_NE(info, nullptr) << op;
    info->call(*anim, Value{std::string("HUD/Accelerate")});
  }
};

struct HandlerCase {
  const char* op;
  Vector3 end;  // where a control from rest ends after the tween
};

class HandlerEnd : public ControlFixture, public ::testing::WithParamInterface<HandlerCase> {};

}  // namespace

TEST_P(HandlerEnd, TurnsOneAxisToItsTargetInOneSecond) {
  const HandlerCase& c = GetParam();
  // The handbrakedown handler throws without its sound, so the sound is set for all the cases.
  anim->HandBrakeSound = &engine.createObject("HandBrake").addComponent<AudioSource>();
  // Starting at 5 rather than 0 tells an axis that was left alone, still at 5, from one that was
  // turned to 0.
  control.transform().setLocalEulerAngles({5, 5, 5});
  Vector3 start = angles();
  call(c.op);
  seconds(0.5f);
  Vector3 halfway = angles();
  seconds(0.55f);
  Vector3 end = angles();
  auto pick = [](const Vector3& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; };
  for (int axis = 0; axis < 3; ++axis) {
    float want = pick(c.end, axis) < 0 ? 5.0f : pick(c.end, axis);  // -1: the axis is not touched
    // Compared as a difference on the circle, so that 359.9999 counts as 0: 359.9999 + 540 leaves
    // 179.9999 after the modulo, and taking off 180 gives -0.0001.
    EXPECT_NEAR(angleDiff(pick(end, axis), want), 0.0f, 1e-3f) << c.op << " axis " << axis;
    if (pick(c.end, axis) < 0) {
      // Compares the middle of the turn as well, since an axis that moved and came back would pass
      // the check at the end.
      EXPECT_FLOAT_EQ(pick(halfway, axis), pick(start, axis)) << c.op << " axis " << axis;
    }
  }
  EXPECT_FALSE(control.getComponent<RotationTween>()->running()) << c.op;
}

// Targets below zero are written as their positive equal, 315 for -45 and 345 for -15, because the
// test reads a negative number as an axis left alone. The case allbutton ends at 5 because it
// returns to the angle it started from. The operation name doubles as the test name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerEnd,
    ::testing::Values(HandlerCase{"racedown", {45, -1, -1}}, HandlerCase{"raceup", {0, -1, -1}},
                      HandlerCase{"breakdown", {30, -1, -1}}, HandlerCase{"breakup", {0, -1, -1}},
                      HandlerCase{"leftbuttondown", {-1, 45, -1}}, HandlerCase{"leftbuttonup", {-1, 0, -1}},
                      HandlerCase{"rightbuttondown", {-1, 315, -1}}, HandlerCase{"rightbuttonup", {-1, 0, -1}},
                      HandlerCase{"handbrakedown", {-1, -1, 345}}, HandlerCase{"handbrakeup", {-1, -1, 0}},
                      HandlerCase{"allbutton", {-1, -1, 5}}),
    [](const auto& info) { return std::string(info.param.op); });

TEST_F(ControlFixture, AllbuttonJumpsTo90AndComesBack) {
  control.transform().setLocalEulerAngles({0, 0, 20});
  call("allbutton");
  EXPECT_NEAR(angles().z, 90.0f, 1e-3f) << "at once";
  seconds(0.5f);
  // The bounds are loose on purpose: they show that the control is between 90 and 20 without
  // fixing the curve of the turn.
  EXPECT_GT(angles().z, 20.5f);
  EXPECT_LT(angles().z, 89.5f);
  seconds(0.55f);
  EXPECT_NEAR(angles().z, 20.0f, 1e-3f);
}

TEST_F(ControlFixture, ReleasingMidwayTurnsBackFromWhereTheControlIs) {
  call("racedown");
  seconds(0.5f);
  float reached = angles().x;
  // Makes sure the first turn is well under way, or the release would have nothing to turn back
  // from.
  ASSERT_GT(reached, 5.0f);
  call("raceup");
  // The release must not move the control at once, neither on to 45 nor back to 0; the new turn
  // starts at the angle reached.
  EXPECT_NEAR(angles().x, reached, 1e-3f);
  seconds(1.05f);
  EXPECT_NEAR(angleDiff(angles().x, 0.0f), 0.0f, 1e-3f);
}

TEST_F(ControlFixture, WithoutItsSoundTheHandBrakeStopsBeforeTurning) {
  EXPECT_THROW(call("handbrakedown"), MissingReference);
  EXPECT_EQ(control.getComponent<RotationTween>(), nullptr) << "the sound comes first; without it nothing turns";
}

TEST_F(ControlFixture, KeysHoldTheControlWhereAPressWouldReachIt) {
  hud.addComponent<Canvas>();
  // The key counts only where a press would reach the control, so the control gets a canvas above
  // it, a size and an image.
  control.addComponent<UiRect>().sizeDelta = {100, 100};
  control.addComponent<Image>();
  auto& button = control.addComponent<Button>();
  button.keys = "up w";
  button.onKeyPress.bindings.push_back(
      {&anim->gameObject(), "carcontrolbuttonsanim", "racedown", Value{std::string("HUD/Accelerate")}, false});
  button.onKeyRelease.bindings.push_back(
      {&anim->gameObject(), "carcontrolbuttonsanim", "raceup", Value{std::string("HUD/Accelerate")}, false});
  engine.input().pressKey(Key::W);
  seconds(1.1f);
  EXPECT_TRUE(button.keyHeld());
  EXPECT_NEAR(angles().x, 45.0f, 1e-3f);
  // Up goes down before W is let go, with no frame in between, so at least one of the two keys is
  // down throughout.
  engine.input().pressKey(Key::Up);
  engine.input().releaseKey(Key::W);
  seconds(0.2f);
  EXPECT_TRUE(button.keyHeld()) << "the other key still holds it";
  engine.input().releaseKey(Key::Up);
  seconds(1.1f);
  EXPECT_FALSE(button.keyHeld());
  EXPECT_FALSE(button.pressed()) << "keys do not act as the pointer";
  EXPECT_NEAR(angleDiff(angles().x, 0.0f), 0.0f, 1e-3f);

  // A panel over the control: the key does not reach it.
  GameObject& panel = hud.createChild("Panel");
  // Larger than the control and created after it under the same parent, so it covers the control
  // completely.
  panel.addComponent<UiRect>().sizeDelta = {400, 400};
  panel.addComponent<Image>();
  engine.input().pressKey(Key::Up);
  // Half a second is enough to show a turn that started by mistake, since a full one takes a
  // second.
  seconds(0.5f);
  EXPECT_FALSE(button.keyHeld());
  EXPECT_NEAR(angleDiff(angles().x, 0.0f), 0.0f, 1e-3f);
  engine.input().releaseKey(Key::Up);
}
