// The helicopter of levels 3 and 9 flown with the body and tuning the gameplay scene gives it: it
// holds its height with no input and in forward flight, and a yaw stops about where it is let go.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "GameplaySceneSupport.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/joystick/Joystick.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/ControlPanel.h"
#include "vehicles/HelicopterController.h"

using namespace engine;
using convoy::ControlPanel;
using convoy::HelicopterController;
using nlohmann::json;

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kStep = 0.02f;
constexpr const char* kHeli = "TransportLevels/Level3/HelicopterData/HeliModal";

/// The scene's helicopter (its body, collider and flight tuning, with rotors, an intact and a
/// wrecked model of its own) over a pad, and its control panel with the movement stick.
json flightScene() {
  // Body, collider and controller are read from the gameplay scene, so a change of tuning there is
  // what these tests fly. The rest is a minimal stand for it.
  const json& heli = scenetest::sceneObject(kHeli);
  // The pad's top is at 0.15 + 0.3 / 2 = 0.3 m, so the model's origin starts 0.05 m above it.
  json model = {{"name", "HeliModal"}, {"tag", "Player"}, {"position", {0, 0.35, 0}}, {"components", json::array()}};
  for (const char* type : {"Rigidbody", "BoxCollider"}) model["components"].push_back(scenetest::componentOf(heli, type));
  model["components"].push_back({{"type", "AudioSource"}});
  // A copy, since two of its references must change: the panel is named as it is in this small
  // scene, and the script handler, which has no object here, is set to null.
  json controller = scenetest::componentOf(heli, "HelicopterController");
  controller["ControlPanel"] = "Helicontrol";
  controller["Gameplay_Script_handler"] = nullptr;
  model["components"].push_back(controller);
  auto rotor = [](const char* name) {
    return json{{"name", name}, {"components", {{{"type", "HeliRotorController"}, {"RotateAxis", "Y"}}}}};
  };
  model["children"] = {rotor("Router"), rotor("TailRotor"), {{"name", "HeliBody"}},
                       {{"name", "BlastBody"}, {"active", false}},
                       {{"name", "BlastRouter"}, {"active", false}, {"components", {{{"type", "Rigidbody"}}}}}};
  // The stick's range of 60 is what makes holdAt(0, 60) full forward and holdAt(-60, 0) full left
  // in the tests.
  json panel = {{"name", "Helicontrol"},
                {"components", {{{"type", "ControlPanel"}, {"joystickValue", "Helicontrol/Stick"}}}},
                {"children", {{{"name", "Stick"}, {"components", {{{"type", "Joystick"}, {"MovementRange", 60}}}}}}}};
  json pad = {{"name", "Pad"}, {"components", {{{"type", "BoxCollider"}, {"size", {40, 0.3, 40}}, {"center", {0, 0.15, 0}}}}}};
  return {{"objects", {pad, panel, model}}};
}

// Loads the small scene into a real engine with Bullet physics and flies it by setting the panel's
// flags and the stick, one fixed frame at a time. Each test gets a fresh fixture, so no flight
// carries over to the next.
struct Flight : ::testing::Test {
  // Declared before the engine, which is handed its address: members are destroyed in reverse
  // order, so the world outlives the engine.
  BulletWorld world;
  Engine engine{enginetest::testConfig()};
  HelicopterController* heli = nullptr;
  ControlPanel* panel = nullptr;
  Joystick* stick = nullptr;
  Rigidbody* body = nullptr;

  Flight() {
    // Physics and the game's types are in place before the load, because the scene text names
    // components by type.
    engine.setPhysics(&world);
    registerGameTypes(engine.types());
    if (!engine.loadSceneFromText("Flight", flightScene().dump())) throw std::runtime_error("scene did not load");
    heli = engine.find("HeliModal")->getComponent<HelicopterController>();
    body = engine.find("HeliModal")->getComponent<Rigidbody>();
    panel = engine.find("Helicontrol")->getComponent<ControlPanel>();
    stick = engine.find("Helicontrol/Stick")->getComponent<Joystick>();
    // Gives the body a second on the pad, so every test starts from rest.
    seconds(1);
  }
  void seconds(float s) {
    // Rounded, not cut off: a quotient a hair under a whole number, as 0.1 / 0.02 may be in
    // floats, would otherwise lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(s / kStep)); i < n; ++i) engine.frame(kStep);
  }
  float height() const { return body->transform().position().y; }
  float heading() const {
    Vector3 f = body->transform().forward();
    // 0 when facing +z and 90 when facing +x. It jumps at 180, so differences between headings go
    // through wrap.
    return std::atan2(f.x, f.z) * kDegrees;
  }
  /// Climbs on UP from the pad to about `h` metres and lets go.
  void climbTo(float h) {
    panel->IsSpeedup = true;
    // Gives up after 1500 frames, 30 s, without failing, so a caller that needs the height must
    // check it.
    for (int i = 0; i < 1500 && height() < h; ++i) engine.frame(kStep);
    panel->IsSpeedup = false;
  }
  /// The most the height strays from `from` over `s` seconds.
  float strays(float from, float s) {
    // Looks at every frame, up and down alike, so a dip that has recovered by the end still
    // counts.
    float worst = 0.0f;
    for (int i = 0, n = static_cast<int>(std::lround(s / kStep)); i < n; ++i) {
      engine.frame(kStep);
      worst = std::max(worst, std::abs(height() - from));
    }
    return worst;
  }
};

// Brings a difference of two headings into -180 up to 180. From 350: 890 mod 360 is 170, less 180
// is -10. The 540 keeps the argument of fmod positive for any such difference, so -350 gives 10.
float wrap(float d) { return std::fmod(d + 540.0f, 360.0f) - 180.0f; }

}  // namespace

TEST_F(Flight, LetGoAfterAClimbItHoldsItsHeightWithinAMetre) {
  climbTo(20.0f);
  // Read at the moment UP is let go, so whatever it still climbs afterwards counts towards the
  // metre.
  float released = height();
  float strayed = strays(released, 10.0f);
  RecordProperty("hover_strays_m", std::to_string(strayed));
  EXPECT_LT(strayed, 1.0f) << "released at " << released << " m";
  EXPECT_FALSE(heli->IsOnGround);
}

TEST_F(Flight, ForwardFlightHoldsItsHeightWithinTwoMetres) {
  climbTo(20.0f);
  seconds(3);
  // Taken after three seconds of hover, so the run-out of the climb is not blamed on forward
  // flight.
  float level = height();
  stick->holdAt(0, 60);  // full forward
  float strayed = strays(level, 6.0f);
  float speed = std::hypot(body->velocity.x, body->velocity.z);
  stick->pointerUp();
  RecordProperty("forward_strays_m", std::to_string(strayed));
  RecordProperty("forward_speed", std::to_string(speed));
  EXPECT_LT(strayed, 2.0f);
  EXPECT_GT(speed, 10.0f) << "and it flies";
  // Measured from the same level as before, so a loss in forward flight and one in stopping cannot
  // each use up two metres.
  float stopping = strays(level, 6.0f);
  EXPECT_LT(stopping, 2.0f) << "letting go of forward";
}

// The button is a pointer to a ControlPanel member, so one test body can press either flag.
struct YawCase {
  const char* name;
  bool ControlPanel::*flag;
  float holdSeconds;
};

class Yaw : public Flight, public ::testing::WithParamInterface<YawCase> {};

TEST_P(Yaw, StopsWithinFiveDegreesOfWhereItIsLetGo) {
  climbTo(20.0f);
  seconds(3);
  float before = heading();
  panel->*(GetParam().flag) = true;
  seconds(GetParam().holdSeconds);
  panel->*(GetParam().flag) = false;
  float released = heading();
  seconds(4);
  // The shorter way round is what is measured: a turn of 200 degrees would read as 160. The lower
  // limit on it below keeps a helicopter that does not turn from passing as one that stops well.
  float turned = std::abs(wrap(released - before));
  float after = std::abs(wrap(heading() - released));
  RecordProperty("turned_deg", std::to_string(turned));
  RecordProperty("after_release_deg", std::to_string(after));
  EXPECT_GT(turned, 15.0f) << GetParam().name << " hardly turns";
  EXPECT_LT(after, 5.0f) << GetParam().name << " went on " << after << " degrees after " << turned;
}

// The name given to each case becomes part of the test's name, where GoogleTest takes only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, Yaw, ::testing::Values(
    YawCase{"YawRightShort", &ControlPanel::IsTurnRight, 0.8f}, YawCase{"YawLeftLong", &ControlPanel::IsTurnLeft, 3.0f}),
    [](const ::testing::TestParamInfo<YawCase>& info) { return std::string(info.param.name); });

TEST_F(Flight, TheSticksTurnStopsWithinFiveDegreesOfWhereItIsLetGo) {
  climbTo(20.0f);
  seconds(3);
  // Both sides are flown in one flight, so the starting heading is read again for each.
  for (float side : {-60.0f, 60.0f}) {
    float before = heading();
    stick->holdAt(side, 0);
    seconds(1.5f);
    stick->pointerUp();
    float released = heading();
    seconds(4);
    float turned = std::abs(wrap(released - before));
    float after = std::abs(wrap(heading() - released));
    RecordProperty(side < 0 ? "left_turned_deg" : "right_turned_deg", std::to_string(turned));
    RecordProperty(side < 0 ? "left_after_deg" : "right_after_deg", std::to_string(after));
    EXPECT_GT(turned, 10.0f) << "the stick " << side << " hardly turns";
    EXPECT_LT(after, 5.0f) << "the stick " << side << " went on " << after << " degrees after " << turned;
  }
}

struct ClimbCase {
  const char* name;
  bool ControlPanel::*flag;
  float settle;  // seconds between letting go of forward and pressing UP or DOWN
};

class ClimbOrDescend : public Flight, public ::testing::WithParamInterface<ClimbCase> {};

TEST_P(ClimbOrDescend, WithTheStickLeftAloneItMovesOnlyUpOrDown) {
  // As a player flies: forward a while, let go, and UP or DOWN alone, at once or once it has
  // stopped. The helicopter goes up or down and runs out the way it was going: it never goes
  // backwards, and from a hover it stays over the same spot.
  climbTo(30.0f);
  stick->holdAt(0, 60);
  seconds(3);
  stick->pointerUp();
  seconds(GetParam().settle);
  // Taken after the settling time, so drift counts only from the press of the button.
  const Vector3 from = body->transform().position();
  const float startY = from.y;
  panel->*(GetParam().flag) = true;
  float drift = 0.0f, backwards = 0.0f;
  // Three seconds at most, ending early on the ground, where sliding or bouncing would say nothing
  // about flight.
  for (int i = 0; i < 150 && !heli->IsOnGround; ++i) {
    engine.frame(kStep);
    Vector3 p = body->transform().position();
    drift = std::max(drift, std::hypot(p.x - from.x, p.z - from.z));
    Vector3 f = body->transform().forward();
    // The horizontal velocity along the nose, negated: facing +z at -0.5 m/s gives 0.5. Starting
    // from 0, it stays 0 for as long as the helicopter moves forward.
    backwards = std::max(backwards, -(body->velocity.x * f.x + body->velocity.z * f.z));
  }
  panel->*(GetParam().flag) = false;
  float moved = std::abs(body->transform().position().y - startY);
  RecordProperty("drift_m", std::to_string(drift));
  RecordProperty("backwards_mps", std::to_string(backwards));
  EXPECT_GT(moved, 3.0f) << GetParam().name << " hardly moves up or down";
  EXPECT_LT(backwards, 0.1f) << GetParam().name << " goes backwards at " << backwards << " m/s";
  // With no settling time it is still running out its forward speed, so only the cases from a
  // hover must stay over the spot.
  if (GetParam().settle >= 2.0f) EXPECT_LT(drift, 0.3f) << GetParam().name << " drifted " << drift << " m";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClimbOrDescend, ::testing::Values(
    ClimbCase{"UpFromAHover", &ControlPanel::IsSpeedup, 3.0f}, ClimbCase{"DownFromAHover", &ControlPanel::IsSpeedDown, 3.0f},
    ClimbCase{"UpRightAfterForward", &ControlPanel::IsSpeedup, 0.0f},
    ClimbCase{"DownRightAfterForward", &ControlPanel::IsSpeedDown, 0.0f}),
    [](const ::testing::TestParamInfo<ClimbCase>& info) { return std::string(info.param.name); });

TEST_F(Flight, HeldDownFromHighUpItTouchesThePadSlowerThanItTakes) {
  climbTo(25.0f);  // the engine force wound well up, as after any climb
  seconds(2);
  panel->IsSpeedDown = true;
  float fastest = 0.0f;
  // Up to 40 s, ending on the first frame that reports the ground. Falling is negative y, so the
  // sign is turned to keep the fastest descent.
  for (int i = 0; i < 2000 && !heli->IsOnGround; ++i) {
    engine.frame(kStep);
    fastest = std::max(fastest, -body->velocity.y);
  }
  float touchdown = std::abs(body->velocity.y);
  panel->IsSpeedDown = false;
  RecordProperty("fastest_descent", std::to_string(fastest));
  // A second on the pad, so that a wreck following the touchdown would show, and IsOnGround must
  // still hold.
  seconds(1);
  EXPECT_TRUE(heli->IsOnGround);
  EXPECT_LT(fastest, 6.0f) << "DOWN comes down steadily";
  EXPECT_FALSE(heli->isBlast) << "a touchdown on DOWN alone is safe (fastest " << fastest << " m/s, at "
                              << touchdown << ")";
  EXPECT_EQ(heli->crashReason, "");
}

TEST_F(Flight, ATouchdownFasterThanTheSafeSpeedWrecksItWithItsReason) {
  climbTo(12.0f);
  seconds(2);
  // Set from the controller's own limit, so the test keeps its meaning when the scene's tuning
  // changes. Drag is zeroed so that it does not eat the 2 m/s of margin on the way down.
  body->velocity = {0.0f, -(heli->safeTouchdownSpeed + 2.0f), 0.0f};  // dropped onto the pad
  body->drag = 0.0f;
  for (int i = 0; i < 400 && !heli->IsOnGround; ++i) engine.frame(kStep);
  // Stops here if it has not landed within 8 s, as the checks on the wreck would then mean
  // nothing.
  ASSERT_TRUE(heli->IsOnGround);
  // Five more frames for the wreck and its reason to be set after the contact.
  seconds(0.1f);
  EXPECT_TRUE(heli->isBlast);
  EXPECT_EQ(heli->crashReason, HelicopterController::kHardLanding);
}
