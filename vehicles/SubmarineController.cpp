/*
 * Steers the submarine by moving its transform directly, and freezes its physics body whenever no
 * direction is wanted. Each physics step measures the speed, turns the stick into direction flags,
 * then applies them along with up and down. Forward motion first builds up through delayed moves,
 * then runs at a steady speed. Changes of the forward flag also start a camera zoom.
 */
#include "vehicles/SubmarineController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace convoy {

void SubmarineController::describe(engine::TypeBuilder<SubmarineController>& t) {
  using S = SubmarineController;
  t.field("ForwardSpeed", &S::ForwardSpeed).field("BackWardSpeed", &S::BackWardSpeed).field("turnSpeed", &S::turnSpeed);
  t.field("UpSpeed", &S::UpSpeed).field("DownSpeed", &S::DownSpeed).field("forwardStart", &S::forwardStart);
  t.field("upLimit", &S::upLimit).field("subMarineCamera", &S::subMarineCamera).field("isSubmarine", &S::isSubmarine);
  t.field("Movable", &S::Movable).field("Joystick", &S::Joystick);
  t.field("forward", &S::forward).field("back", &S::back).field("left", &S::left).field("right", &S::right);
  t.field("up", &S::up).field("down", &S::down).field("underWater", &S::underWater);
  t.field("held", &S::held);
  t.field("shipSpeed", &S::shipSpeed).field("SpeedText", &S::SpeedText);
  t.op("UpBtnPressed", &S::UpBtnPressed).op("UpBtnReleased", &S::UpBtnReleased);
  t.op("DownBtnPressed", &S::DownBtnPressed).op("DownBtnReleased", &S::DownBtnReleased);
  t.op("ForwardBtnPressed", &S::ForwardBtnPressed).op("ForwardBtnReleased", &S::ForwardBtnReleased);
  t.op("BackWardBtnPressed", &S::BackWardBtnPressed).op("BackWardBtnReleased", &S::BackWardBtnReleased);
  t.op("LeftBtnPressed", &S::LeftBtnPressed).op("LeftBtnReleased", &S::LeftBtnReleased);
  t.op("RightBtnPressed", &S::RightBtnPressed).op("RightBtnReleased", &S::RightBtnReleased);
}

// Keeps the build-up's starting value, which fixedUpdate() restores whenever the vessel stops or
// is held.
void SubmarineController::onEnable() { startingForwardStart = forwardStart; }

void SubmarineController::ForwardBtnPressed() {
  // fixedUpdate() calls this on every step with the stick forward; the check starts one zoom per
  // push instead of one per step.
  if (!forward) startSequence(DecreaseFieldOfView());
  forward = true;
}

void SubmarineController::ForwardBtnReleased() {
  if (forward) startSequence(IncreaseFieldOfView());
  forward = false;
}

void SubmarineController::setFrozen(bool frozen) {
  engine::Rigidbody* body = Movable->getComponent<engine::Rigidbody>();
  if (!body) throw engine::MissingReference("Movable (no physics body)");
  body->isKinematic = frozen;
}

void SubmarineController::measureSpeed(float dt) {
  const engine::Vector3 at = Movable->transform().position();
  // The first call has no earlier position to compare with, so it only records one. Height is left
  // out: a straight dive reads as speed 0.
  if (measured_ && dt > 0.0f) {
    // The build-up moves come between steps, one lump at a time: smooth what they add up to.
    float now = std::hypot(at.x - lastPosition_.x, at.z - lastPosition_.z) / dt;
    shipSpeed += (now - shipSpeed) * std::min(1.0f, dt / kSpeedSmoothing);
  }
  lastPosition_ = at;
  measured_ = true;
  // Converts m/s to km/h: 5 m/s shows as 18.
  if (SpeedText) SpeedText->text = "SPEED " + std::to_string(static_cast<int>(std::lround(shipSpeed * 3.6f))) + " km/h";
}

void SubmarineController::fixedUpdate() {
  const float dt = engine().time().deltaTime();
  measureSpeed(dt);
  const float h = Joystick->horizontalJoyStick_Movement;
  if (h >= kStickThreshold) {
    right = true;
    left = false;
  } else if (h <= -kStickThreshold) {
    left = true;
    right = false;
  } else {
    // A stick between the thresholds clears both flags, so a left or right set elsewhere does not
    // outlast the next step.
    left = right = false;
  }
  const float v = Joystick->VerticleJoyStick_Movement;
  if (v >= kStickThreshold) {
    ForwardBtnPressed();
    back = false;
  } else {
    back = v <= -kStickThreshold;
    ForwardBtnReleased();
  }

  // Tested after the stick is read, so the flags and the camera zoom still follow the player while
  // the vessel stands.
  if (held) {
    setFrozen(true);
    forwardStart = startingForwardStart;
    return;
  }
  if (up || down || right || left || forward || back) {
    setFrozen(false);
  } else {
    setFrozen(true);
    forwardStart = startingForwardStart;
  }

  engine::Transform& vessel = Movable->transform();
  if (up && vessel.position().y < upLimit) vessel.translate(engine::Vector3::up() * (UpSpeed * dt));
  if (down) vessel.translate(engine::Vector3::up() * (-DownSpeed * dt));
  if (forward && underWater) {
    if (forwardStart <= ForwardSpeed) {
      // Each step starts another delayed move, so at 0.02 s about five are waiting at a time.
      startSequence(IncreaseSpeed(dt));
    } else {
      vessel.translate(engine::Vector3::forward() * (ForwardSpeed * dt));
    }
  }
  if (back && underWater) vessel.translate(engine::Vector3::forward() * (-BackWardSpeed * dt));
  if (left && underWater) vessel.rotate(engine::Vector3::up(), -turnSpeed * dt, engine::Space::Self);
  if (right && underWater) vessel.rotate(engine::Vector3::up(), turnSpeed * dt, engine::Space::Self);
  // Updated after the moves, so it governs the next step. With an upLimit of 10, driving and
  // turning work only below -20; nearer the surface the vessel just rises or sinks.
  underWater = vessel.position().y < upLimit - 30.0f;
}

// Takes the length of the step that started it, because the move itself happens 0.1 s later,
// outside that step.
engine::Sequence SubmarineController::IncreaseSpeed(float dt) {
  co_await engine::wait(0.1);
  Movable->transform().translate(engine::Vector3::forward() * (forwardStart * dt));
  forwardStart += buildUpStep();
}

// Both zooms share one routine with opposite signs, so they cancel out when they run for the same
// number of frames.
engine::Sequence SubmarineController::DecreaseFieldOfView() { return stepFieldOfView(kFovStep); }
engine::Sequence SubmarineController::IncreaseFieldOfView() { return stepFieldOfView(-kFovStep); }

// The change is per frame, not per second, so the total depends on the frame rate. One step comes
// before any wait, and the frame that reaches the time limit adds none: a limit of 0.05 s with
// 0.02 s frames would give three steps.
engine::Sequence SubmarineController::stepFieldOfView(float perFrame) {
  // Counts the frame times it steps in, so a pause (tiny frame times) keeps it stepping.
  subMarineCamera->fieldOfView += perFrame;
  float elapsed = 0.0f;
  for (;;) {
    co_await engine::nextFrame();
    elapsed += engine().time().deltaTime();
    if (elapsed >= kFovSeconds) break;
    subMarineCamera->fieldOfView += perFrame;
  }
}

}  // namespace convoy
