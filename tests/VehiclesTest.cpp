// The ship's and the helicopter's controls and the boat's waves: the arithmetic and orders that a
// player would feel when they are off by a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/joystick/Joystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "vehicles/Boat.h"
#include "vehicles/ControlPanel.h"
#include "vehicles/HeliRotorController.h"
#include "vehicles/HelicopterController.h"
#include "vehicles/SubmarineController.h"

using namespace engine;
using convoy::Boat;
using convoy::ControlPanel;
using convoy::HelicopterController;
using convoy::HeliRotorController;
using convoy::PressedKeyCode;
using convoy::SubmarineController;

namespace {

constexpr float kStep = 0.02f;  // the engine's fixed physics step
constexpr float kFrame = 0.02f; // one frame per physics step keeps the counting simple

// --- The vessel ---------------------------------------------------------------------------------

struct VesselFixture : ::testing::Test {
  // The engine comes first because the references below point to objects it created. Members are
  // built in declaration order and destroyed in reverse, so it also outlives them.
  Engine engine{enginetest::testConfig()};
  GameObject& stickObject = engine.createObject("Stick");
  Joystick& stick = stickObject.addComponent<Joystick>();
  GameObject& cameraObject = engine.createObject("ShipCamera");
  Camera& camera = cameraObject.addComponent<Camera>();
  GameObject& vessel = engine.createObject("Ship");
  Rigidbody& body = vessel.addComponent<Rigidbody>();
  // This initializer calls a member function that uses body, vessel, stick and camera, so it has
  // to stay below all four. Moved above them, it would read references that are not bound yet.
  SubmarineController& sub = makeController();

  // Builds a vessel one unit under the surface, with small round speeds so that expected distances
  // can be worked out by hand: at UpSpeed or DownSpeed 1, one frame moves it 0.02.
  SubmarineController& makeController() {
    body.useGravity = false;
    vessel.transform().setPosition({0, -1, 0});
    SubmarineController& s = vessel.addComponent<SubmarineController>();
    s.ForwardSpeed = 5;
    s.BackWardSpeed = 2;
    s.turnSpeed = 30;
    s.UpSpeed = 1;
    s.DownSpeed = 1;
    s.forwardStart = 1;
    s.upLimit = 30;  // under water below 0
    s.Movable = &vessel;
    s.Joystick = &stick;
    s.subMarineCamera = &camera;
    s.setEnabled(false);  // enabling again captures the build-up speed set above
    s.setEnabled(true);
    return s;
  }
  // Since a frame is as long as a physics step, the frame count is also the step count: run(50) is
  // one second of play.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
  }
  // Writes the stick's axes directly. The values stay until the next call, so a direction remains
  // held over any number of run calls.
  void hold(float h, float v) {
    stick.horizontalJoyStick_Movement = h;
    stick.VerticleJoyStick_Movement = v;
  }
};

// A stick position and the four direction flags expected after one frame. The horizontal axis
// comes first here; PanelStick further down has the vertical axis first.
struct StickCase {
  float h, v;
  bool left, right, forward, back;
};

class VesselStick : public VesselFixture, public ::testing::WithParamInterface<StickCase> {};

}  // namespace

TEST_P(VesselStick, ThresholdsAreInclusiveAtFourTenths) {
  const StickCase& c = GetParam();
  hold(c.h, c.v);
  run(1);
  EXPECT_EQ(sub.left, c.left);
  EXPECT_EQ(sub.right, c.right);
  EXPECT_EQ(sub.forward, c.forward);
  EXPECT_EQ(sub.back, c.back);
}

// Each threshold is tried on the value and just inside it. The last case pushes both axes at once
// and expects right and back together, so neither axis may suppress the other.
INSTANTIATE_TEST_SUITE_P(Boundaries, VesselStick, ::testing::Values(
    StickCase{0.4f, 0, false, true, false, false}, StickCase{-0.4f, 0, true, false, false, false},
    StickCase{0.39f, 0, false, false, false, false}, StickCase{-0.39f, 0, false, false, false, false},
    StickCase{0, 0.4f, false, false, true, false}, StickCase{0, -0.4f, false, false, false, true},
    StickCase{0, 0.39f, false, false, false, false}, StickCase{0, -0.39f, false, false, false, false},
    StickCase{1, -1, false, true, false, true}));

// Goes straight from full ahead to the reverse threshold with no idle frame between, so the change
// of direction itself has to clear forward.
TEST_F(VesselFixture, ReversingReleasesForwardAndNarrowsTheCamera) {
  hold(0, 1);
  run(1);
  ASSERT_TRUE(sub.forward);
  hold(0, -0.4f);
  run(1);
  EXPECT_FALSE(sub.forward);
  EXPECT_TRUE(sub.back);
  // Sixty frames are 1.2 seconds, longer than the half second a camera change lasts, so the view
  // has settled by the time it is compared with its starting 60.
  run(60);
  EXPECT_NEAR(camera.fieldOfView, 60.0f, 1e-3f) << "widening and narrowing take the same steps";
}

// Follows the body through idle, turning and idle again. Sideways stick alone is enough to release
// it from kinematic, and centring the stick freezes it on the next frame.
TEST_F(VesselFixture, IdleFreezesTheBodyAndResetsTheBuildUp) {
  run(1);
  EXPECT_TRUE(body.isKinematic);
  hold(0.5f, 0);
  run(1);
  EXPECT_FALSE(body.isKinematic);
  // Stands in for a build-up already under way. The value to return to was captured when the
  // controller was enabled in makeController, so this write does not alter it and idling brings
  // back 1.
  sub.forwardStart = 3;
  hold(0, 0);
  run(1);
  EXPECT_TRUE(body.isKinematic);
  EXPECT_FLOAT_EQ(sub.forwardStart, 1.0f);
}

// Being under water means strictly below upLimit - 30. At exactly 0 the stick may neither move nor
// turn the vessel, while the down button still lowers it by DownSpeed x 0.02.
TEST_F(VesselFixture, OnlyUpAndDownWorkAtOrAboveTheWaterRule) {
  vessel.transform().setPosition({0, 0, 0});  // exactly upLimit - 30: not under water
  sub.forwardStart = 10;                      // past ForwardSpeed: cruise at once
  // Both axes are fully held, so a broken water check would show up as travel in x or z or as a
  // changed heading.
  hold(1, 1);
  run(5);
  EXPECT_FALSE(sub.underWater);
  EXPECT_FLOAT_EQ(vessel.transform().position().x, 0.0f);
  EXPECT_FLOAT_EQ(vessel.transform().position().z, 0.0f);
  EXPECT_NEAR(vessel.transform().eulerAngles().y, 0.0f, 1e-4f);
  sub.DownBtnPressed();
  run(1);
  EXPECT_NEAR(vessel.transform().position().y, -kStep, 1e-5f) << "down has no floor and needs no water";
}

// The vessel starts exactly on upLimit, where even one upward step would carry it past. The lower
// end is tried far below any level used elsewhere in these tests.
TEST_F(VesselFixture, UpStopsAtTheLimitAndDownHasNoFloor) {
  vessel.transform().setPosition({0, 30, 0});
  sub.UpBtnPressed();
  run(3);
  EXPECT_FLOAT_EQ(vessel.transform().position().y, 30.0f);
  // Up has to be let go first, otherwise both buttons would be held and the downward step could
  // not be measured by itself.
  sub.UpBtnReleased();
  vessel.transform().setPosition({0, -500, 0});
  sub.DownBtnPressed();
  run(1);
  // The tolerance is wider than in the other movement checks because neighbouring floats near 500
  // are about 0.00003 apart, more than the 0.00001 used there.
  EXPECT_NEAR(vessel.transform().position().y, -500.0f - kStep, 1e-3f);
}

TEST_F(VesselFixture, UnderWaterCruisesAtForwardSpeedOncePastTheBuildUp) {
  run(1);  // measures the water: under
  ASSERT_TRUE(sub.underWater);
  // This must follow the first frame, because that idle frame resets forwardStart to 1. Being
  // above ForwardSpeed it selects cruising, which moves at 5 and not at 5.5: ten frames give 1.0,
  // where 5.5 would give 1.1.
  sub.forwardStart = 5.5f;
  hold(0, 1);
  run(10);
  EXPECT_NEAR(vessel.transform().position().z, 10 * 5 * kStep, 1e-4f);
}

TEST(ShipAtABank, HeldFullAheadAgainstItTheKeelKeepsItOffTheLand) {
  // The ship's colliders as the gameplay scene gives them (tools/scenes/level1_air_sea.py): the
  // Body a little above the waterline, clear of the water's trigger, and the untagged keel below
  // it. The bank is ground whose top is a metre above the water and whose face is 10 m ahead.
  engine::BulletWorld world;
  // The world is declared before the engine that holds a pointer to it, so it is destroyed after
  // the engine. Swapping the two would leave the engine with a dangling pointer during teardown.
  Engine engine{enginetest::testConfig()};
  engine.setPhysics(&world);
  GameObject& bank = engine.createObject("Bank");
  // Centre -3 and height 6 put the top at 0. Centre 30 and length 40 put the near face at z = 10
  // and the far one at z = 50.
  bank.transform().setPosition({0, -3, 30});
  bank.addComponent<BoxCollider>().size = {40, 6, 40};
  GameObject& stickObject = engine.createObject("Stick");
  Joystick& stick = stickObject.addComponent<Joystick>();
  GameObject& cameraObject = engine.createObject("ShipCamera");
  GameObject& ship = engine.createObject("Ship");
  ship.transform().setPosition({0, -1, 0});
  Rigidbody& body = ship.addComponent<Rigidbody>();
  body.useGravity = false;
  // Starts frozen like an idle vessel. Pushing the stick makes the controller clear this flag, and
  // only then can contacts hold the hull back.
  body.isKinematic = true;
  body.mass = 20000;
  body.drag = 4;
  body.angularDrag = 6;
  // With the ship at y = -1 this box spans -0.6 to 1.2, and its bow reaches 6.6 ahead of the
  // ship's origin.
  auto& upper = ship.createChild("Body").addComponent<BoxCollider>();
  upper.size = {3.6f, 1.8f, 12};
  upper.center = {0, 1.3f, 0.6f};
  // The keel spans y from -3.2 to -1.3, well below the bank's top, and reaches 6 ahead of the
  // origin. It therefore meets the vertical face squarely and cannot ride over the edge.
  auto& lower = ship.createChild("Keel").addComponent<BoxCollider>();
  lower.size = {3.2f, 1.9f, 11};
  lower.center = {0, -1.25f, 0.5f};
  // Flat waves keep the boat's height at its starting -1, so a change in y at the end can only
  // come from the bank.
  ship.addComponent<Boat>().moveDis = 0;
  SubmarineController& sub = ship.addComponent<SubmarineController>();
  sub.ForwardSpeed = 8;
  sub.turnSpeed = 24;
  sub.forwardStart = 8.5f;  // at cruising speed from the start
  // Puts the water rule at -0.5, half a unit above the ship, so forward travel is allowed at its
  // resting height.
  sub.upLimit = 29.5f;
  sub.Movable = &ship;
  sub.Joystick = &stick;
  sub.subMarineCamera = &cameraObject.addComponent<Camera>();
  engine.frame(kFrame);
  stick.VerticleJoyStick_Movement = 1;
  // At a speed of 8 this is time for up to 120 units, far beyond the bank's other side at 50. Only
  // the collision can leave the ship near z = 10.
  for (int i = 0; i < 50 * 15; ++i) engine.frame(kFrame);  // fifteen seconds full ahead
  Vector3 p = ship.transform().position();
  // The bows touch the face when the origin is between z = 3.4 (upper box) and z = 4 (keel). The
  // bounds of 2 and 6 leave room on both sides for the solver's give.
  EXPECT_LT(p.z, 10.0f - 4.0f) << "the ship went over the bank";
  EXPECT_GT(p.z, 10.0f - 8.0f) << "it did not reach the bank";
  EXPECT_NEAR(p.y, -1.0f, 0.1f) << "it floats at its waterline";
}

// The kind of vessel and how much each delayed step adds to forwardStart. A submarine gains five
// times as much per step as a ship.
struct BuildUp {
  bool isSubmarine;
  float step;
};
class VesselBuildUp : public VesselFixture, public ::testing::WithParamInterface<BuildUp> {};

TEST_P(VesselBuildUp, MovesOnlyThroughDelayedStepsThatRaiseTheSpeed) {
  sub.isSubmarine = GetParam().isSubmarine;
  run(1);
  hold(0, 1);
  run(1);  // starts one build-up step, does not move now
  EXPECT_FLOAT_EQ(vessel.transform().position().z, 0.0f);
  // Half stick is still beyond the 0.4 threshold, so forward stays held while the first step is
  // waiting.
  hold(0, 0.5f);
  // The first delayed step lands 0.1 s of frames later: it moves forwardStart x dt, then raises it.
  run(5);
  EXPECT_FLOAT_EQ(vessel.transform().position().z, 0.0f);
  run(1);
  EXPECT_NEAR(vessel.transform().position().z, 1.0f * kStep, 1e-5f);
  EXPECT_NEAR(sub.forwardStart, 1.0f + GetParam().step, 1e-5f);
  run(1);  // the next step moves at the raised speed
  EXPECT_NEAR(vessel.transform().position().z, (2.0f + GetParam().step) * kStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Vessels, VesselBuildUp, ::testing::Values(BuildUp{false, 0.02f}, BuildUp{true, 0.1f}));

// Two presses in the same frame must share one widening. Run side by side they would add about 5
// degrees instead of 2.5.
TEST_F(VesselFixture, PressingForwardTwiceWidensOnce) {
  sub.ForwardBtnPressed();
  sub.ForwardBtnPressed();
  sub.forward = true;
  hold(0, 1);
  // Forty frames are 0.8 seconds, past the half second of widening. The tolerance of 0.15 absorbs
  // one extra step of 0.1 at either end but not a second widening.
  run(40);
  // 0.1 at once, then one per frame until half a second of frames has gone by.
  EXPECT_NEAR(camera.fieldOfView, 60.0f + 0.1f * 25, 0.15f);
}

// --- The helicopter -----------------------------------------------------------------------------

namespace {

// Wires a helicopter to its panel, sound and two rotors. Most tests call the controller directly
// instead of running frames, so each call is exactly one control step.
struct HeliFixture : ::testing::Test {
  Engine engine{enginetest::testConfig()};
  GameObject& stickObject = engine.createObject("Stick");
  Joystick& stick = stickObject.addComponent<Joystick>();
  GameObject& panelObject = engine.createObject("Helicontrol");
  ControlPanel& panel = panelObject.addComponent<ControlPanel>();
  GameObject& heli = engine.createObject("HeliModal");
  Rigidbody& body = heli.addComponent<Rigidbody>();
  AudioSource& sound = heli.addComponent<AudioSource>();
  GameObject& mainRotor = engine.createObject("MainRotor");
  HeliRotorController& main = mainRotor.addComponent<HeliRotorController>();
  GameObject& tailRotor = engine.createObject("TailRotor");
  HeliRotorController& tail = tailRotor.addComponent<HeliRotorController>();
  // Like the vessel's controller, this has to come after every member that makeController uses.
  HelicopterController& h = makeController();
  // A list that is not empty, so the controller takes the step as one with a key held. What the
  // step does follows the panel's flags: the tests for slowing down and for moving pass this same
  // list.
  const std::vector<PressedKeyCode> one{PressedKeyCode::SpeedUpPressed};

  HelicopterController& makeController() {
    panel.joystickValue = &stick;
    body.mass = 1000;
    HelicopterController& c = heli.addComponent<HelicopterController>();
    c.ControlPanel = &panel;
    c.HelicopterModel = &body;
    c.HelicopterSound = &sound;
    c.MainRotorController = &main;
    c.SubRotorController = &tail;
    c.speed = 1;
    c.maxHeight = 200;
    return c;
  }
  void keys(int steps) {
    for (int i = 0; i < steps; ++i) h.OnKeyPressed(one);
  }
};

}  // namespace

// The helicopter starts on the ground. One step gives 0.5 and forty give 20; the next 200 would
// reach 120 but the force stops at 50.
TEST_F(HeliFixture, SpeedUpOnTheGroundRisesByHalfAStepAndStopsAtFifty) {
  panel.IsSpeedup = true;
  keys(1);
  EXPECT_FLOAT_EQ(h.EngineForce(), 0.5f);
  EXPECT_TRUE(h.isStart) << "the first write starts the engine sound";
  keys(39);
  EXPECT_FLOAT_EQ(h.EngineForce(), 20.0f);
  keys(200);
  EXPECT_FLOAT_EQ(h.EngineForce(), 50.0f);
}

// In the air the engine can be throttled down but not off: thirty steps from 3 end at 0.5. The
// same key on the ground takes it to 0, which also clears isStart and stops the sound.
TEST_F(HeliFixture, SpeedDownKeepsHalfInTheAirAndStopsTheEngineOnTheGround) {
  h.IsOnGround = false;
  h.setEngineForce(3);
  panel.IsSpeedDown = true;
  keys(30);
  EXPECT_FLOAT_EQ(h.EngineForce(), 0.5f);
  h.IsOnGround = true;
  keys(2);
  EXPECT_FLOAT_EQ(h.EngineForce(), 0.0f);
  EXPECT_FALSE(h.isStart);
  EXPECT_FALSE(sound.isPlaying());
}

// A force and the outputs expected from it: main rotor 80 times the force, tail rotor 40 times,
// pitch a fortieth, each worked out before its limit is applied.
struct EngineWrite {
  float value;
  bool onGround;
  float mainSpeed, tailSpeed, pitch;
};
class HeliEngineWrite : public HeliFixture, public ::testing::WithParamInterface<EngineWrite> {};

// The raised airborne value affects only the outputs. Writing 5 in the air drives the rotors as 15
// would, at 1200 and 600, yet EngineForce still returns 5.
TEST_P(HeliEngineWrite, DrivesRotorsAndPitchAndReadsBackAsWritten) {
  const EngineWrite& c = GetParam();
  h.IsOnGround = c.onGround;
  h.setEngineForce(c.value);
  EXPECT_FLOAT_EQ(main.RotarSpeed(), c.mainSpeed);
  EXPECT_FLOAT_EQ(tail.RotarSpeed(), c.tailSpeed);
  EXPECT_FLOAT_EQ(sound.pitch, c.pitch);
  EXPECT_FLOAT_EQ(h.EngineForce(), c.value);
}

// The last case meets both limits: 50 x 80 = 4000 is cut to 3000 and 50 / 40 = 1.25 to 1.2, while
// the tail's 2000 is within range.
INSTANTIATE_TEST_SUITE_P(Cases, HeliEngineWrite, ::testing::Values(
    EngineWrite{5, false, 1200, 600, 15.0f / 40},   // airborne below 10 counts as 15
    EngineWrite{9.5f, false, 1200, 600, 15.0f / 40},
    EngineWrite{10, false, 800, 400, 0.25f},       // 10 is not below 10
    EngineWrite{5, true, 400, 200, 0.125f},        // on the ground as written
    EngineWrite{50, false, 3000, 2000, 1.2f}));    // main rotor clamped, pitch capped

TEST(HeliRotor, SpeedIsClampedToZeroToThreeThousandAndSpinsAboutItsAxis) {
  Engine engine{enginetest::testConfig()};
  GameObject& o = engine.createObject("Rotor");
  // The tilt about x and z is there to show that spinning replaces only the y angle and leaves the
  // mounting angles as they were.
  o.transform().setLocalEulerAngles({10, 0, 20});
  HeliRotorController& r = o.addComponent<HeliRotorController>();
  r.setRotarSpeed(4000);
  EXPECT_FLOAT_EQ(r.RotarSpeed(), 3000);
  r.setRotarSpeed(-1);
  EXPECT_FLOAT_EQ(r.RotarSpeed(), 0);
  r.setRotarSpeed(3000);
  engine.frame(0.1f);  // start, then 300 degrees
  engine.frame(0.1f);  // 600 -> 240
  EXPECT_NEAR(r.rotateDegree, 240, 1e-3f);
  Vector3 e = o.transform().localEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3f);
  EXPECT_NEAR(e.y, 240, 1e-3f);
  EXPECT_NEAR(e.z, 20, 1e-3f);
}

// The vertical axis comes first, the reverse of StickCase, so values cannot be copied between the
// two tables without swapping them.
struct PanelStick {
  float v, h;
  bool forward, back, left, right;
};
class HeliPanelStick : public HeliFixture, public ::testing::WithParamInterface<PanelStick> {};

// Unlike the vessel's stick, a value exactly on the threshold does not count here.
TEST_P(HeliPanelStick, ThresholdsAreStrict) {
  const PanelStick& c = GetParam();
  stick.VerticleJoyStick_Movement = c.v;
  stick.horizontalJoyStick_Movement = c.h;
  engine.frame(kFrame);
  EXPECT_EQ(panel.IsForward, c.forward);
  EXPECT_EQ(panel.IsBack, c.back);
  EXPECT_EQ(panel.IsLeft, c.left);
  EXPECT_EQ(panel.IsRight, c.right);
}

// The limits differ by direction: forward needs more than 0.6, back less than -0.8, and the sides
// more than 0.4 either way. The case at -0.7 proves that back does not share forward's limit.
INSTANTIATE_TEST_SUITE_P(Boundaries, HeliPanelStick, ::testing::Values(
    PanelStick{0.6f, 0, false, false, false, false}, PanelStick{0.61f, 0, true, false, false, false},
    PanelStick{-0.8f, 0, false, false, false, false}, PanelStick{-0.81f, 0, false, true, false, false},
    PanelStick{-0.7f, 0, false, false, false, false},
    PanelStick{0, 0.4f, false, false, false, false}, PanelStick{0, 0.41f, false, false, false, true},
    PanelStick{0, -0.4f, false, false, false, false}, PanelStick{0, -0.41f, false, false, true, false}));

TEST_F(HeliFixture, PanelSendsOnlyTheFirstHeldCodeEveryStepEvenWhenNoneIsHeld) {
  std::vector<std::vector<PressedKeyCode>> heard;
  GameObject& listener = engine.createObject("Listener");
  auto& probe = listener.addComponent<enginetest::Probe>();
  // The probe is passed as the owner of the subscription, which ties the callback to the listener
  // object destroyed further down. The callback keeps a copy of each list, so earlier steps remain
  // available.
  panel.subscribeKeyPressed(probe, [&](const std::vector<PressedKeyCode>& k) { heard.push_back(k); });
  engine.frame(kFrame);
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard.back().empty());
  // Turn right is pressed first, yet speed down is reported, so the choice follows the panel's own
  // order and not the order of pressing. Releasing speed down uncovers the turn that is still
  // held.
  panel.TrunedRightButtonPressed();
  panel.SpeedDownPressed();
  EXPECT_EQ(panel.pressedKeys(), (std::vector<PressedKeyCode>{PressedKeyCode::SpeedDownPressed}));
  panel.SpeedDownReleased();
  EXPECT_EQ(panel.pressedKeys(), (std::vector<PressedKeyCode>{PressedKeyCode::TurnRightPressed}));
  engine.destroy(listener);
  engine.frame(kFrame);
  // Counted one frame after the destroy call, so a last delivery during that frame would not fail
  // the test. From here on the number must stay the same.
  std::size_t before = heard.size();
  engine.frame(kFrame);
  EXPECT_EQ(heard.size(), before) << "a destroyed subscriber is not called";
}

// The helicopter begins in contact with the ground, so no flag may move hMove. Each flag is tried
// alone to keep opposite directions from cancelling out and hiding a fault.
TEST_F(HeliFixture, MovementInputsDoNothingWhileTouchingAnything) {
  bool* flags[] = {&panel.IsForward, &panel.IsBack, &panel.IsLeft, &panel.IsRight, &panel.IsTurnLeft, &panel.IsTurnRight};
  for (bool* held : flags) {
    for (bool* f : flags) *f = false;
    *held = true;
    h.OnKeyPressed(one);
    EXPECT_EQ(h.hMove.x, 0.0f);
    EXPECT_EQ(h.hMove.y, 0.0f);
  }
  for (bool* f : flags) *f = false;
  // The same forward key now takes effect: one step in the air adds 0.02 x speed, which is 0.02.
  h.IsOnGround = false;
  panel.ForwardButtonPressed();
  h.OnKeyPressed(one);
  EXPECT_FLOAT_EQ(h.hMove.y, kStep * h.speed);
}

TEST_F(HeliFixture, WithoutInputTheStickComesBackAsFastAsItWindsInAndStopsInTheMiddle) {
  h.IsOnGround = false;
  h.speed = 5;
  h.hMove = {0.5f, -0.5f};
  h.OnKeyPressed({});
  EXPECT_FLOAT_EQ(h.hMove.x, 0.5f - kStep * 5);
  EXPECT_FLOAT_EQ(h.hMove.y, -0.5f + kStep * 5);
  // Five steps in all are about enough to reach the middle. The rest check that it stays there,
  // and the exact comparison with 0 demands that a remainder smaller than a step is cut off, not
  // stepped across.
  for (int i = 0; i < 10; ++i) h.OnKeyPressed({});
  EXPECT_EQ(h.hMove.x, 0.0f) << "no oscillation about the middle";
  EXPECT_EQ(h.hMove.y, 0.0f);
}

// --- The boat -----------------------------------------------------------------------------------

struct WaveCase {
  float moveDis;
  double t;
};
class BoatWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(BoatWave, HeightAndRollFollowTheirWaves) {
  // The boat needs no engine here, since heightAt and rollAt depend only on its fields and the
  // time passed in.
  Boat b;
  b.orgY = -1.0f;
  b.moveDis = GetParam().moveDis;
  const double t = GetParam().t;
  EXPECT_FLOAT_EQ(b.heightAt(t), -1.0f + GetParam().moveDis * static_cast<float>(std::sin(t)));
  // The roll swings 3 degrees either way and runs 1.5 radians ahead of the height. It does not
  // depend on moveDis, so it is already near its peak when the height wave begins.
  EXPECT_FLOAT_EQ(b.rollAt(t), 3.0f * static_cast<float>(std::sin(t + 1.5)));
}

INSTANTIATE_TEST_SUITE_P(Cases, BoatWave, ::testing::Values(WaveCase{0.2f, 0}, WaveCase{0.2f, 1.3}, WaveCase{0, 0},
                                                            WaveCase{0, 2.0}));

TEST(BoatInScene, AtTheStartSitsAtItsHeightWithTheRollAheadAndMoveDisZeroKeepsIt) {
  Engine engine{enginetest::testConfig()};
  GameObject& o = engine.createObject("Buoy");
  o.transform().setPosition({4, -1, 7});
  o.transform().setLocalEulerAngles({0, 90, 0});
  Boat& b = o.addComponent<Boat>();
  b.moveDis = 0;
  engine.frame(0.0f);  // t = 0: start and no physics step yet
  // The resting height is taken from the object's position at start, so the boat has to be placed
  // before its first frame.
  EXPECT_FLOAT_EQ(b.orgY, -1.0f);
  // One second of frames, during which the roll changes but position and heading must not.
  for (int i = 0; i < 50; ++i) engine.frame(kFrame);
  Vector3 p = o.transform().position();
  EXPECT_FLOAT_EQ(p.y, -1.0f);
  EXPECT_FLOAT_EQ(p.x, 4.0f);
  EXPECT_NEAR(o.transform().localEulerAngles().y, 90.0f, 1e-3f) << "the heading is left alone";
  EXPECT_NEAR(b.rollAt(0), 3.0f * std::sin(1.5f), 1e-6f);
}

// Foam needs both a wake setting and enough speed. The cases remove one at a time, and the last
// shows that creeping along at 0.5 is still too slow.
TEST(BoatInScene, UnderWayItLeavesAWakeBehindItsSternAndStandingOrWithoutOneNone) {
  struct Case {
    float wake, speed;
    bool foam;
  };
  for (Case c : {Case{5.0f, 4.0f, true}, Case{5.0f, 0.0f, false}, Case{0.0f, 4.0f, false}, Case{5.0f, 0.5f, false}}) {
    SCOPED_TRACE(testing::Message() << "wake " << c.wake << " speed " << c.speed);
    // A new engine for each case, so foam from one case cannot be counted in the next.
    Engine engine{enginetest::testConfig()};
    GameObject& o = engine.createObject("Ship");
    o.transform().setPosition({0, -1, 0});  // heading +z
    Boat& b = o.addComponent<Boat>();
    b.moveDis = 0;
    b.wake = c.wake;
    engine.frame(0.0f);
    for (int i = 0; i < 25; ++i) {
      Vector3 p = o.transform().position();
      // The boat is moved by position alone and nothing gives it a velocity, so its speed has to
      // be found from how far it travelled between frames.
      o.transform().setPosition({p.x, p.y, p.z + c.speed * kFrame});
      engine.frame(kFrame);
    }
    EXPECT_EQ(engine.effects().live(engine.time().time()) > 0, c.foam);
    std::vector<EffectParticle> foam;
    engine.effects().particles(engine.time().time(), 1.0f, true, foam);
    // In the cases without foam the list is empty and this loop checks nothing; the count above
    // covers them.
    for (const EffectParticle& p : foam) EXPECT_LT(p.position.z, o.transform().position().z - 3.0f) << "behind the stern";
  }
}

// Contacts are handed straight to onCollisionEnter, without a physics world. The crash comes on a
// later frame and the failure a second after that, so both waits must survive a repeated contact.
TEST_F(HeliFixture, ATerrenContactWrecksItAndASecondOneWithinTheWaitFailsOnlyOnce) {
  enginetest::QuietLog quiet;
  GameObject& router = engine.createObject("Router");
  GameObject& heliBody = engine.createObject("HeliBody");
  GameObject& wreck = engine.createObject("BlastBody");
  GameObject& brokenRotor = engine.createObject("BlastRouter");
  brokenRotor.addComponent<Rigidbody>();
  wreck.setActive(false);
  brokenRotor.setActive(false);
  h.Router = &router;
  h.HeliBody = &heliBody;
  h.BlastBody = &wreck;
  h.BlastRouter = &brokenRotor;
  GameObject& ground = engine.createObject("Ground");
  ground.setTag("Terren");
  Collider& groundCollider = ground.addComponent<BoxCollider>();
  GameObject& crate = engine.createObject("Crate");
  Collider& crateCollider = crate.addComponent<BoxCollider>();
  engine.frame(kFrame);

  Collision onCrate;
  onCrate.collider = &crateCollider;
  h.IsOnGround = false;
  // Touching anything counts as being on the ground, even a crate; the Terren tag only decides
  // whether the contact is a crash.
  h.onCollisionEnter(onCrate);
  EXPECT_TRUE(h.IsOnGround);
  engine.frame(kFrame);
  EXPECT_FALSE(h.isBlast) << "only Terren ground crashes it";

  Collision onGround;
  onGround.collider = &groundCollider;
  h.onCollisionEnter(onGround);
  h.onCollisionEnter(onGround);  // a second contact before the first wait is over
  // Nothing is swapped inside the collision call itself. The intact parts give way to the wreck on
  // the following frame.
  EXPECT_FALSE(wreck.activeSelf());
  engine.frame(kFrame);
  EXPECT_TRUE(h.isBlast);
  EXPECT_TRUE(wreck.activeSelf());
  EXPECT_TRUE(brokenRotor.activeSelf());
  EXPECT_FALSE(router.activeSelf());
  EXPECT_FALSE(heliBody.activeSelf());
  EXPECT_FLOAT_EQ(body.mass, 10000);
  EXPECT_NEAR(heli.transform().localEulerAngles().x, 90, 1e-3f) << "pitched over once, not twice";
  EXPECT_EQ(engine.effects().live(engine.time().time()), 2u) << "one explosion and its fire, not two";
  // These forty frames are 0.8 seconds, just short of the failure. The twenty below bring it to
  // 1.2 seconds, enough for a second failure to have shown up as well.
  for (int i = 0; i < 40; ++i) engine.frame(kFrame);
  auto failures = std::count_if(Log::captured().begin(), Log::captured().end(),
                                [](const std::string& l) { return l.find("missing reference") != std::string::npos; });
  EXPECT_EQ(failures, 0) << "the failure comes a second after the crash";
  for (int i = 0; i < 20; ++i) engine.frame(kFrame);
  failures = std::count_if(Log::captured().begin(), Log::captured().end(),
                           [](const std::string& l) { return l.find("missing reference") != std::string::npos; });
  EXPECT_EQ(failures, 1) << "one failure call (it reaches the empty controller reference), not two";
}
