/*
 * Drives a simulated car through its CarController inputs, advances the physics in fixed steps and
 * checks the resulting motion, mostly against ranges. The fixtures build on one another: a car on
 * the ground, then a chase camera, then on-screen controls, then a canvas with a panel that can
 * cover them. Keys and buttons reach the car through CarControls, which drives whichever car the
 * camera targets, so those tests call setTarget before expecting any input to arrive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/core/Quaternion.h"
#include "platform/car/CarCamera.h"
#include "platform/car/CarControls.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

// 180 / π, for turning radians into degrees.
constexpr float kRadToDeg = 57.29578f;
// Speeds below this count as standing. Loops that wait for a stop end here instead of waiting for
// an exact zero.
constexpr float kStopped = 0.3f;  // m/s

/// Heading of the car's nose in degrees (0 along +Z, 90 along +X).
float heading(const Transform& t) { return std::atan2(t.forward().x, t.forward().z) * kRadToDeg; }

struct CarFixture : PhysicsFixture {
  // Must stay declared before body: members are initialised in declaration order, and body is
  // looked up on the car that makeCar returns.
  CarController& driven;
  Rigidbody& body;
  CarFixture() : driven(makeCar()), body(*driven.gameObject().getComponent<Rigidbody>()) {}
  CarController& makeCar() {
    ground();
    CarController& c = car("Car", {0, 0.7f, 0});
    return c;
  }
  // Converts seconds to physics steps of 0.02 s, so one second is 50 steps. Rounding matters
  // because a quotient such as 0.6f / 0.02f may land just under 30, and truncation would then lose
  // a step.
  void seconds(float s) { steps(static_cast<int>(std::lround(s / 0.02f))); }
};

}  // namespace

TEST_F(CarFixture, AcceleratesSteersAndStopsOnFlatGround) {
  // Gives the car, created slightly above its resting height, time to settle before anything is
  // measured.
  seconds(1);
  Transform& t = driven.transform();
  ASSERT_NEAR(driven.speed(), 0.0f, 0.05f) << "settled on its wheels";
  ASSERT_GT(t.up().y, 0.999f);

  driven.throttleInput = 1;
  seconds(3);
  EXPECT_GT(driven.speed(), 10.0f);
  EXPECT_GT(t.position().z, 15.0f) << "drove forwards, along its nose";
  EXPECT_NEAR(t.position().x, 0.0f, 0.1f) << "straight";
  for (const Ref<CarWheel>& w : driven.wheels()) {
    // Rolling without slip: revolutions per minute = speed / circumference × 60.
    EXPECT_NEAR(w->rpm(), driven.speed() / (2 * static_cast<float>(M_PI) * w->radius) * 60, 15.0f);
  }

  driven.steerInput = 1;
  seconds(3);
  EXPECT_GT(heading(t), 30.0f) << "turned right";
  EXPECT_GT(t.position().x, 3.0f);
  EXPECT_GT(t.up().y, 0.97f) << "upright through the turn";

  driven.steerInput = 0;
  driven.throttleInput = 0;
  driven.brakeInput = 1;
  float braking = 0;
  // The limit of 5 s keeps a car that fails to brake from looping for ever; the check after the
  // loop then reports it.
  while (driven.speed() > kStopped && braking < 5) {
    steps(1);
    braking += 0.02f;
  }
  EXPECT_LT(braking, 3.0f) << "stopped within three seconds";
  // Released at once, because a brake held on a stopped car makes it reverse, which would spoil
  // the check that it stays put.
  driven.brakeInput = 0;
  Vector3 stopped = t.position();
  seconds(2);
  EXPECT_LT(distance(t.position(), stopped), 0.3f) << "and stays stopped";
  EXPECT_NEAR(driven.wheels().front()->rpm(), 0.0f, 5.0f);
}

TEST_F(CarFixture, BrakeBacksUpAStoppedCar) {
  seconds(1);
  driven.brakeInput = 1;
  seconds(3);
  // Speed is signed along the nose, so backing up reads as negative, while maxReverseSpeed is a
  // positive magnitude.
  EXPECT_LT(driven.speed(), -2.0f);
  EXPECT_LT(driven.transform().position().z, -2.0f);
  EXPECT_LT(driven.wheels().front()->rpm(), 0.0f) << "the wheels turn backwards";
  EXPECT_GE(driven.speed(), -driven.maxReverseSpeed - 0.1f);
}

TEST_F(CarFixture, HandbrakeLocksTheRearWheels) {
  driven.throttleInput = 1;
  seconds(3);
  driven.throttleInput = 0;
  driven.handbrakeInput = true;
  // One step has to be enough: the wheels with the handbrake flag must read exactly zero while the
  // others still turn at speed.
  steps(1);
  for (const Ref<CarWheel>& w : driven.wheels()) {
    if (w->handbrake) EXPECT_EQ(w->rpm(), 0.0f);
    else EXPECT_GT(w->rpm(), 100.0f);
  }
  float before = driven.speed();
  seconds(1);
  EXPECT_LT(driven.speed(), before - 2.0f) << "it slows the car";
}

TEST_F(CarFixture, ACoastingCarSlowsClearlyAndComesToRest) {
  driven.throttleInput = 1;
  seconds(3);
  float cruising = driven.speed();
  ASSERT_GT(cruising, 10.0f);
  driven.throttleInput = 0;
  seconds(3);
  // Rolling resistance and the engine's drag together: about a metre per second every second.
  EXPECT_LT(driven.speed(), cruising - 2.0f) << "a coasting car loses speed you can feel";
  EXPECT_GT(driven.speed(), 0.5f) << "but it is no brake";
  seconds(20);
  // Takes the absolute value so that a car rolling backwards would not pass as a standing one.
  EXPECT_LT(std::abs(driven.speed()), kStopped) << "and in the end it stands";
}

/// Runs the car up to speed on the straight, then stops it one way; the metres it took.
struct StopFixture : CarFixture {
  // gtest declares TestBody pure virtual. Overriding it lets a test create this fixture as an
  // ordinary object, more than once; SetUp is not called for such an object.
  void TestBody() override {}
  float stoppingDistance(bool handbrake) {
    seconds(1);
    driven.throttleInput = 1;
    seconds(3);
    driven.throttleInput = 0;
    Vector3 from = driven.transform().position();
    if (handbrake) driven.handbrakeInput = true;
    else driven.brakeInput = 1;
    // Gives up after 500 steps, or 10 s. Ending the loop at kStopped also keeps the brake from
    // putting the car into reverse and changing the distance.
    for (int i = 0; i < 500 && driven.speed() > kStopped; ++i) steps(1);
    driven.handbrakeInput = false;
    driven.brakeInput = 0;
    return distance(driven.transform().position(), from);
  }
};

TEST(HandbrakeStop, StopsAtLeastAsHardAsTheBrake) {
  // Each run gets a fresh temporary fixture, destroyed at the end of its statement, so both stops
  // start from the same state and the two worlds never exist together.
  float braked = StopFixture().stoppingDistance(false);
  float pulled = StopFixture().stoppingDistance(true);
  EXPECT_LE(pulled, braked + 0.3f) << "hand-brake " << pulled << " m, brake " << braked << " m";
  EXPECT_GT(pulled, 1.0f) << "a skid, not a wall";
}

TEST_F(CarFixture, ResetPutsAnOverturnedSlowCarUpright) {
  Transform& t = driven.transform();
  // Rolled by 180 degrees to lie on its roof, and turned by 40 so that a reset which lost the
  // heading would be noticed.
  world.teleport(driven.gameObject(), {4, 1.5f, -3}, Quaternion::euler(0, 40, 180));
  seconds(2);
  ASSERT_LT(t.up().y, -0.9f) << "lying on its roof";
  ASSERT_LT(body.velocity.length(), driven.resetSpeed);
  Vector3 lying = t.position();
  float nose = heading(t);

  driven.resetCar();
  // Checked without a step in between, so the reset itself must set the pose and clear the
  // velocity. After it the car hangs resetLift above where it lay, and the two seconds that follow
  // let it drop onto its wheels.
  EXPECT_GT(t.up().y, 0.9999f);
  EXPECT_NEAR(heading(t), nose, 0.5f) << "facing the way it faced";
  EXPECT_NEAR(t.position().x, lying.x, 1e-3f);
  EXPECT_NEAR(t.position().z, lying.z, 1e-3f);
  EXPECT_NEAR(t.position().y, lying.y + driven.resetLift, 1e-3f);
  EXPECT_EQ(body.velocity, Vector3{});

  seconds(2);
  EXPECT_GT(t.up().y, 0.999f) << "back on its wheels";
  EXPECT_NEAR(driven.speed(), 0.0f, 0.05f);
  for (const Ref<CarWheel>& w : driven.wheels()) EXPECT_TRUE(w->isGrounded());
}

TEST_F(CarFixture, ResetLeavesAFastCarAlone) {
  driven.throttleInput = 1;
  seconds(2);
  ASSERT_GT(driven.speed(), driven.resetSpeed);
  Quaternion before = driven.transform().rotation();
  Vector3 where = driven.transform().position();
  driven.resetCar();
  // Exact comparison works here because no step runs between taking the pose and checking it.
  EXPECT_EQ(driven.transform().rotation(), before);
  EXPECT_EQ(driven.transform().position(), where);
}

TEST_F(CarFixture, FrozenCarKeepsStillWhateverItsInputs) {
  seconds(1);
  Vector3 parked = driven.transform().position();
  body.isKinematic = true;
  driven.throttleInput = 1;
  driven.steerInput = 1;
  seconds(2);
  EXPECT_EQ(driven.transform().position(), parked);
  for (const Ref<CarWheel>& w : driven.wheels()) EXPECT_EQ(w->rpm(), 0.0f);
  // The throttle set while frozen is still held, so releasing the body is enough to make the car
  // drive off.
  body.isKinematic = false;
  seconds(2);
  EXPECT_GT(driven.speed(), 3.0f) << "released, it drives off";
}

namespace {

/// The chase-camera rig as levels build it: the rig, a child, and the camera on the child's child.
struct ChaseFixture : CarFixture {
  GameObject& rig = engine.createObject("RcMainCam");
  GameObject& lens = rig.createChild("Pivot").createChild("Camera");
  CarCamera* chase = nullptr;
  ChaseFixture() {
    lens.addComponent<Camera>();
    chase = &rig.addComponent<CarCamera>();
  }
};

// Leaves height out, because the tests hold the horizontal distance to a much tighter tolerance
// than the height, which is still easing in.
float flatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST_F(ChaseFixture, CameraObjectIsTaggedMainCamera) {
  // ChaseFixture sets no tag itself. The tag has to end up on the object that holds the Camera,
  // not on the rig that holds CarCamera.
  EXPECT_EQ(engine.findWithTag("MainCamera"), &lens);
}

TEST_F(ChaseFixture, FollowsBehindAndAboveAndSwingsRoundSmoothly) {
  seconds(1);
  chase->distance = 5;
  chase->height = 1.5f;
  chase->setTarget(&driven.gameObject());
  const Transform& car = driven.transform();
  const Transform& cam = rig.transform();
  // No step runs after setTarget, so the rig must already be in place: for a car facing +Z, 5 m
  // back along -Z and 1.5 m up.
  Vector3 expected = car.position() - car.forward() * 5 + Vector3{0, 1.5f, 0};
  EXPECT_NEAR(distance(cam.position(), expected), 0.0f, 1e-3f) << "jumps behind a new target";
  EXPECT_GT(dot(cam.forward(), car.forward()), 0.9f) << "looks at the car";

  // The car turns on the spot: the rig swings round over time rather than jumping.
  world.teleport(driven.gameObject(), car.position(), Quaternion::euler(0, 90, 0));
  steps(1);
  // More than 4 of the 5 m still lie along -Z, so at that distance the rig has swung less than
  // about 37 degrees in this step.
  EXPECT_GT(dot(cam.position() - car.position(), Vector3{0, 0, -1}), 4.0f) << "still mostly where it was";
  seconds(3);
  EXPECT_NEAR(cam.position().x, car.position().x - 5, 0.3f) << "now behind the turned car";
  EXPECT_NEAR(flatDistance(cam.position(), car.position()), 5.0f, 1e-3f);
  EXPECT_NEAR(cam.position().y, car.position().y + 1.5f, 0.05f);

  chase->distance = 10;
  chase->height = 5;
  seconds(5);
  EXPECT_NEAR(flatDistance(cam.position(), car.position()), 10.0f, 1e-3f);
  EXPECT_NEAR(cam.position().y, car.position().y + 5, 0.05f);
}

namespace {

struct ControlsFixture : ChaseFixture {
  GameObject& hud = engine.createObject("Hud");
  CarControls& controls = hud.addComponent<CarControls>();
  Button& accelerate = addButton("Accelerate", "AcceleratePressed", "AccelerateReleased");

  // Done in the constructor body, since chase is set only once the ChaseFixture constructor has
  // run.
  ControlsFixture() { controls.camera = chase; }

  Button& addButton(const std::string& name, const std::string& press, const std::string& release) {
    GameObject& o = hud.createChild(name);
    auto& b = o.addComponent<Button>();
    // The component and its methods are bound by name as text, so the compiler will not notice if
    // one is renamed in CarControls.
    b.onPress.bindings.push_back({&hud, "CarControls", press, {}, false});
    b.onRelease.bindings.push_back({&hud, "CarControls", release, {}, false});
    return b;
  }
};

}  // namespace

TEST_F(ControlsFixture, OnScreenControlsAndKeysDriveTheCarTheCameraFollows) {
  chase->setTarget(&driven.gameObject());
  steps(1);
  accelerate.pointerDown();
  EXPECT_EQ(driven.throttleInput, 1.0f) << "at once, not a frame later";
  // Unlike the button, which acts within pointerDown, a key is checked only after a step.
  engine.input().pressKey(Key::A);
  steps(1);
  EXPECT_EQ(driven.steerInput, -1.0f);
  engine.input().pressKey(Key::D);
  steps(1);
  EXPECT_EQ(driven.steerInput, 0.0f) << "left and right together cancel";
  engine.input().releaseKey(Key::A);
  engine.input().releaseKey(Key::D);
  engine.input().pressKey(Key::Space);
  steps(1);
  EXPECT_TRUE(driven.handbrakeInput);
  engine.input().releaseKey(Key::Space);
  accelerate.pointerUp(true);
  steps(1);
  EXPECT_EQ(driven.throttleInput, 0.0f);
  EXPECT_FALSE(driven.handbrakeInput);
}

TEST_F(ControlsFixture, SwitchingCarsLeavesTheOldOneWithoutInputs) {
  CarController& other = car("Jeep", {10, 0.7f, 0});
  chase->setTarget(&driven.gameObject());
  accelerate.pointerDown();
  steps(1);
  ASSERT_EQ(driven.throttleInput, 1.0f);
  chase->setTarget(&other.gameObject());
  steps(1);
  // Without this clearing, the car left behind would drive on with its last throttle.
  EXPECT_EQ(driven.throttleInput, 0.0f);
  EXPECT_EQ(other.throttleInput, 1.0f) << "the held control drives the new car";
  EXPECT_EQ(controls.activeCar(), &other);
}

TEST_F(ControlsFixture, TheSpeedReadoutShowsTheDrivenCarsSpeedInKilometresAnHour) {
  Text& readout = hud.createChild("Speed").addComponent<Text>();
  controls.speedText = &readout;
  chase->setTarget(&driven.gameObject());
  steps(1);
  EXPECT_EQ(readout.text, "SPEED 0 km/h");
  accelerate.pointerDown();
  // Stops waiting after 500 steps, or 10 s, if the car never reaches 7 m/s.
  for (int i = 0; i < 500 && driven.speed() < 7.0f; ++i) steps(1);
  accelerate.pointerUp(true);
  steps(1);
  EXPECT_EQ(readout.text, CarControls::speedReadout(driven.speed()));
  // 7 × 3.6 is 25.2, shown as 25; 2.5 × 3.6 is exactly 9, with the sign dropped.
  EXPECT_EQ(CarControls::speedReadout(7.0f), "SPEED 25 km/h");
  EXPECT_EQ(CarControls::speedReadout(-2.5f), "SPEED 9 km/h") << "backing up reads as a speed too";
}

namespace {

/// The controls on a canvas as the HUD lays them out, each key naming its control, and a panel
/// drawn over them that starts hidden.
struct CoveredControlsFixture : ControlsFixture {
  GameObject* panel = nullptr;
  CoveredControlsFixture() {
    hud.addComponent<Canvas>();
    place(accelerate.gameObject(), {700, 400}, {110, 140});
    // Only the accelerator is named. Steering has no button set here, which the test uses to show
    // that such a key keeps working.
    controls.accelerateButton = &accelerate;
    panel = &hud.createChild("Panel");
    // Covers 960 by 640 from the origin, and so the whole button, which spans 700 to 810 across
    // and 400 to 540 up.
    place(*panel, {0, 0}, {960, 640});
    panel->setActive(false);
    chase->setTarget(&driven.gameObject());
  }
  static void place(GameObject& o, Vector2 at, Vector2 size) {
    auto& ui = o.addComponent<UiRect>();
    // With the anchors and pivot all at zero, anchoredPosition is the corner of the rectangle and
    // sizeDelta its full size.
    ui.anchorMin = ui.anchorMax = {0, 0};
    ui.pivot = {0, 0};
    ui.anchoredPosition = at;
    ui.sizeDelta = size;
    o.addComponent<Image>();
  }
};

}  // namespace

TEST_F(CoveredControlsFixture, KeysDriveOnlyWhileTheirControlCouldBePressed) {
  engine.input().pressKey(Key::Up);
  engine.input().pressKey(Key::Left);
  steps(1);
  EXPECT_EQ(driven.throttleInput, 1.0f) << "the control is uncovered";

  panel->setActive(true);
  steps(1);
  EXPECT_EQ(driven.throttleInput, 0.0f) << "a panel over the control stops its key";
  EXPECT_EQ(driven.steerInput, -1.0f) << "a key whose control is not named still steers";

  // Each obstacle is taken away before the next is tried, so a blocked key can have only one
  // cause.
  panel->setActive(false);
  accelerate.interactable = false;
  steps(1);
  EXPECT_EQ(driven.throttleInput, 0.0f) << "a control that cannot be pressed stops its key";

  accelerate.interactable = true;
  accelerate.gameObject().setActive(false);
  steps(1);
  EXPECT_EQ(driven.throttleInput, 0.0f) << "so does a hidden control";

  accelerate.gameObject().setActive(true);
  steps(1);
  EXPECT_EQ(driven.throttleInput, 1.0f);
  engine.input().releaseKey(Key::Up);
  engine.input().releaseKey(Key::Left);
}

TEST_F(CarFixture, StandingWithItsNoseOnAWallItIsStillAndTouchingASolid) {
  // The reset's test of a vehicle trapped with the pedals let go (its nose on a rail end or a
  // shed): still for seconds and up against something other than the ground it stands on.
  box("Wall", {0, 1, 4}, {10, 2, 1});
  seconds(1);
  EXPECT_FALSE(driven.touchingSolid()) << "the ground alone";
  EXPECT_GT(driven.stillSeconds(), 0.5f) << "standing free";
  // The wall's near face is at z 3.5, so the car first has to roll up to it; part throttle makes
  // that a gentle approach.
  driven.throttleInput = 0.4f;
  seconds(0.6f);
  EXPECT_EQ(driven.stillSeconds(), 0.0f) << "rolling";
  seconds(1.4f);
  driven.throttleInput = 0;
  seconds(2.5f);
  EXPECT_GT(driven.stillSeconds(), 2.0f);
  EXPECT_TRUE(driven.touchingSolid()) << "its nose on the wall";
  driven.brakeInput = 1;  // backs away
  seconds(1.5f);
  driven.brakeInput = 0;
  seconds(1);
  EXPECT_FALSE(driven.touchingSolid());
}

TEST_F(CarFixture, DrivenAgainstAWallItCountsAsWedgedUntilItMovesFreely) {
  box("Wall", {0, 1, 4}, {10, 2, 1});
  seconds(1);
  driven.throttleInput = 1;
  seconds(3);
  EXPECT_LT(driven.speed(), 0.5f) << "against the wall";
  // Less than the 3 s of throttle, because part of that time goes on reaching the wall.
  EXPECT_GT(driven.wedgedSeconds(), 1.5f);
  driven.throttleInput = 0;
  seconds(1);
  EXPECT_GT(driven.wedgedSeconds(), 1.5f) << "letting go of the pedal does not free it";
  EXPECT_FALSE(driven.upset());
  driven.brakeInput = 1;  // backs away
  seconds(2);
  EXPECT_EQ(driven.wedgedSeconds(), 0.0f);

  // The wall ends at x 5, so at x 8 the car lies clear of it and only the roof landing can count
  // as upset.
  world.teleport(driven.gameObject(), {8, 1.5f, 0}, Quaternion::euler(0, 0, 180));
  seconds(2);
  EXPECT_TRUE(driven.upset()) << "on its roof";
  // Takes a position and a facing direction. Both the upset and the wedged state must clear at
  // once, before any step.
  driven.placeAt({8, 1.0f, 0}, {1, 0, 0});
  EXPECT_FALSE(driven.upset());
  EXPECT_EQ(driven.wedgedSeconds(), 0.0f);
  EXPECT_NEAR(driven.transform().forward().x, 1.0f, 1e-4f) << "facing the way it was given";
}
