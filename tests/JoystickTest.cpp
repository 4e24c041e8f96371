/*
 * Checks how finger drags, script calls and keys move an on-screen stick and what values it
 * publishes. A press sets the point a drag is measured from, the drag moves the stick's transform
 * and publishes the offset divided by the range, and lifting the finger either recentres the stick
 * or, with Lifting set, leaves it where it is. Drags therefore need a press before them. Keys take
 * effect through the engine's frames, while pointer calls change the values at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestSupport.h"
#include "platform/joystick/Joystick.h"

using namespace engine;

namespace {

struct JoystickFixture : ::testing::Test {
  // The order of these three members matters: makeStick() uses the engine, and joystick is looked
  // up on the finished stick.
  Engine engine{enginetest::testConfig()};
  GameObject& stick = makeStick();
  Joystick& joystick = *stick.getComponent<Joystick>();

  GameObject& makeStick() {
    GameObject& o = engine.createObject("Stick");
    o.transform().setLocalPosition({120, 90, 0});  // its rest position on the screen
    o.addComponent<Joystick>().MovementRange = 100;
    return o;
  }
  Vector3 offset() const { return stick.transform().localPosition() - Vector3{120, 90, 0}; }
};

struct Drag {
  float dx, dy;              // finger movement in pixels
  float horizontal, vertical;  // published values
};

class JoystickDrag : public JoystickFixture, public ::testing::WithParamInterface<Drag> {};

}  // namespace

// The press at (300, 200) is the origin, so Drag{250, -30} ends at (550, 170). Over a range of 100
// that is 2.5 and -0.3, published as 1 and -0.3. The axes are clamped separately, so a diagonal
// such as (-400, 400) reaches full deflection on both.
TEST_P(JoystickDrag, PublishesOffsetOverRangeClampedToOne) {
  const Drag& d = GetParam();
  joystick.pointerDown(300, 200);  // the finger may land anywhere on the stick
  joystick.drag(300 + d.dx, 200 + d.dy);
  EXPECT_FLOAT_EQ(joystick.horizontalJoyStick_Movement, d.horizontal);
  EXPECT_FLOAT_EQ(joystick.VerticleJoyStick_Movement, d.vertical);
  EXPECT_EQ(offset(), (Vector3{std::clamp(d.dx, -100.0f, 100.0f), std::clamp(d.dy, -100.0f, 100.0f), 0}))
      << "the stick stops at the range";
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickDrag,
                         ::testing::Values(Drag{0, 0, 0, 0}, Drag{50, 0, 0.5f, 0}, Drag{0, -100, 0, -1},
                                           Drag{40, 39, 0.4f, 0.39f}, Drag{250, -30, 1, -0.3f},
                                           Drag{-400, 400, -1, 1}));

TEST_F(JoystickFixture, LiftingTheFingerReturnsToRest) {
  joystick.pointerDown(0, 0);
  joystick.drag(70, -20);
  joystick.pointerUp();
  EXPECT_EQ(joystick.horizontalJoyStick_Movement, 0.0f);
  EXPECT_EQ(joystick.VerticleJoyStick_Movement, 0.0f);
  EXPECT_EQ(offset(), Vector3{});
  joystick.drag(90, 90);
  EXPECT_EQ(joystick.horizontalJoyStick_Movement, 0.0f) << "no finger, no drag";
}

TEST_F(JoystickFixture, LiftingJoystickKeepsItsLastPositionAndValues) {
  joystick.Lifting = true;
  joystick.pointerDown(0, 0);
  joystick.drag(70, -20);
  joystick.pointerUp();
  EXPECT_FLOAT_EQ(joystick.horizontalJoyStick_Movement, 0.7f);
  EXPECT_FLOAT_EQ(joystick.VerticleJoyStick_Movement, -0.2f);
  EXPECT_EQ(offset(), (Vector3{70, -20, 0}));
  // The stick still rests at 70, so a further 10 pixels make 80 of 100, or 0.8. Where the new
  // press lands does not matter.
  joystick.pointerDown(500, 500);
  joystick.drag(510, 500);
  EXPECT_FLOAT_EQ(joystick.horizontalJoyStick_Movement, 0.8f) << "a new drag carries on from there";
}

TEST_F(JoystickFixture, ScriptsHoldItAtAnOffset) {
  joystick.holdAt(-45, 100);
  EXPECT_FLOAT_EQ(joystick.horizontalJoyStick_Movement, -0.45f);
  EXPECT_FLOAT_EQ(joystick.VerticleJoyStick_Movement, 1.0f);
  EXPECT_TRUE(joystick.held());
  // A hold set by a script ends the same way as a finger's.
  joystick.pointerUp();
  EXPECT_EQ(joystick.VerticleJoyStick_Movement, 0.0f);
}

TEST_F(JoystickFixture, KeysDeflectFullyWhileHeld) {
  joystick.useKeys = true;
  engine.frame(0.02f);
  engine.input().pressKey(Key::W);
  engine.input().pressKey(Key::Left);
  // Pointer calls publish at once, but keys are seen when a frame runs, so a frame follows both
  // the presses and the releases.
  engine.frame(0.02f);
  EXPECT_EQ(joystick.horizontalJoyStick_Movement, -1.0f);
  EXPECT_EQ(joystick.VerticleJoyStick_Movement, 1.0f);
  engine.input().releaseKey(Key::W);
  engine.input().releaseKey(Key::Left);
  engine.frame(0.02f);
  EXPECT_EQ(joystick.horizontalJoyStick_Movement, 0.0f);
  EXPECT_EQ(offset(), Vector3{});
}
