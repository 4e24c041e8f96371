/*
 * Flies the helicopter by turning input flags into forces on its physics body, and wrecks it on a
 * bad contact. The panel's callback winds the engine force and the stick position hMove; the
 * physics step then turns them into lift or hover, yaw and thrust. Contacts set IsOnGround, which
 * blocks steering, and may start the crash sequence. That sequence sets isBlast, after which no
 * more flight forces are applied, and a second later it reports the failure.
 */
#include "vehicles/HelicopterController.h"

#include <algorithm>
#include <cmath>

#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Effects.h"

namespace convoy {
namespace {

// Clamping t means a blend can't overshoot: a smoothing factor above 1 lands on the target.
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void HelicopterController::describe(engine::TypeBuilder<HelicopterController>& t) {
  using H = HelicopterController;
  t.field("HelicopterSound", &H::HelicopterSound).field("ControlPanel", &H::ControlPanel);
  t.field("HelicopterModel", &H::HelicopterModel).field("MainRotorController", &H::MainRotorController);
  t.field("SubRotorController", &H::SubRotorController).field("TurnForce", &H::TurnForce);
  t.field("ForwardForce", &H::ForwardForce).field("EffectiveHeight", &H::EffectiveHeight).field("downSpeed", &H::downSpeed);
  t.field("turnForcePercent", &H::turnForcePercent).field("turnTiltForcePercent", &H::turnTiltForcePercent);
  t.field("Router", &H::Router).field("HeliBody", &H::HeliBody).field("BlastRouter", &H::BlastRouter);
  t.field("BlastBody", &H::BlastBody).field("isBlast", &H::isBlast).field("isStart", &H::isStart);
  t.field("Gameplay_Script_handler", &H::Gameplay_Script_handler).field("hTurn", &H::hTurn);
  t.field("IsOnGround", &H::IsOnGround).field("maxHeight", &H::maxHeight).field("floatStrength", &H::floatStrength);
  t.field("speed", &H::speed).field("safeTouchdownSpeed", &H::safeTouchdownSpeed);
  t.field("crashReason", &H::crashReason);
}

// Rotors and sound follow f, while the raw value is what gets stored. An airborne force of 5 turns
// the main rotor at 15 * 80 = 1200 degrees per second, but lift still works with 5.
void HelicopterController::setEngineForce(float value) {
  float f = value;
  if (value < kIdleBelow && !IsOnGround) f = kIdleAirborne;
  MainRotorController->setRotarSpeed(f * 80.0f);
  SubRotorController->setRotarSpeed(f * 40.0f);
  if (!isStart) {
    HelicopterSound->play();
    isStart = true;
  }
  // Comes after the start above, so a force of zero on the ground always ends with the sound
  // stopped and isStart false.
  if (f <= 0.0f) {
    HelicopterSound->stop();
    isStart = false;
  }
  HelicopterSound->pitch = std::clamp(f / 40.0f, 0.0f, 1.2f);
  _engineForce = value;
}

void HelicopterController::start() {
  // Passing this component as owner ties the subscription to its lifetime, which the captured
  // pointer relies on.
  ControlPanel->subscribeKeyPressed(*this, [this](const std::vector<PressedKeyCode>& keys) { OnKeyPressed(keys); });
}

void HelicopterController::OnKeyPressed(const std::vector<PressedKeyCode>& keys) {
  const float dt = engine().time().fixedDeltaTime();
  const convoy::ControlPanel& panel = *ControlPanel;
  // Let go, the stick comes back as fast as it winds in (and stops in the middle), so that a turn
  // or a forward push ends about where the player lets go rather than a second later.
  const float back = dt * std::max(speed, 1.0f);
  // Returns the change that moves v towards zero. With back at 0.04, 0.5 changes by -0.04, while
  // 0.03 changes by -0.03 and lands exactly on zero instead of swinging past it.
  auto centre = [back](float v) { return std::abs(v) <= back ? -v : v > 0.0f ? -back : back; };
  float dy = centre(hMove.y);
  float dx = centre(hMove.x);
  // The panel sends at most one code, and the entry itself is not looked at: its flags are.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The exact comparison works because steps of 0.5 are exact in float: from 0, a hundred of
    // them land on 50.
    if (panel.IsSpeedup && _engineForce != kEngineMax) setEngineForce(_engineForce + kEngineStep);
    if (panel.IsSpeedDown) {
      setEngineForce(_engineForce - kEngineStep);
      // In the air the force bottoms out at one step, 0.5; on the ground it may reach 0, which
      // silences the engine.
      if (_engineForce < kEngineStep) setEngineForce(IsOnGround ? 0.0f : kEngineStep);
    }
    if (panel.IsForward) {
      // On the ground the steering flags leave the loop here, so dx and dy keep their centring
      // values and hMove winds back to zero.
      if (IsOnGround) break;
      dy = dt * speed;
    }
    if (panel.IsBack) {
      if (IsOnGround) break;
      dy = -dt * speed;
    }
    if (panel.IsLeft) {
      if (IsOnGround) break;
      dx = -dt * speed;
    }
    if (panel.IsRight) {
      if (IsOnGround) break;
      dx = dt * speed;
    }
    if (panel.IsTurnRight) {
      if (IsOnGround) break;
      // The faster the forward push, the weaker the turn: with 1.3 as base, the torque per unit of
      // mass is 1.3 at a centred stick and 0.3 at full forward.
      HelicopterModel->addRelativeTorque({0.0f, (turnForcePercent - std::abs(hMove.y)) * mass(), 0.0f});
    }
    if (panel.IsTurnLeft) {
      if (IsOnGround) break;
      HelicopterModel->addRelativeTorque({0.0f, -(turnForcePercent - std::abs(hMove.y)) * mass(), 0.0f});
    }
  }
  hMove.x = std::clamp(hMove.x + dx, -1.0f, 1.0f);
  hMove.y = std::clamp(hMove.y + dy, -1.0f, 1.0f);
}

void HelicopterController::fixedUpdate() {
  if (isBlast) return;
  const float dt = engine().time().deltaTime();
  const convoy::ControlPanel& panel = *ControlPanel;
  // On the ground without climb or descent input, liftStep() adds nothing, so the hover force is
  // left out there.
  if (panel.IsSpeedup || panel.IsSpeedDown || IsOnGround) {
    if (HelicopterModel->transform().localPosition().y < maxHeight) liftStep();
  } else {
    // The force scales with the step length: a floatStrength of 50000 at 0.02 s pushes with 1000
    // N. A different physics step therefore needs a new floatStrength.
    HelicopterModel->addForce(engine::Vector3::up() * (dt * floatStrength));
  }
  moveStep(dt);
  blowDust(dt);
}

void HelicopterController::blowDust(float dt) {
  downwashLeft_ -= dt;
  if (downwashLeft_ > 0.0f || !isStart) return;  // the rotor stands
  // Reset before the ray is cast, so a miss also waits out the interval and the world is queried
  // at most once per 0.1 s.
  downwashLeft_ = kDownwashEvery;
  engine::PhysicsWorld* world = engine().physics();
  if (!world) return;
  engine::RaycastFilter filter;
  filter.ignore = HelicopterModel.get();
  const engine::Vector3 from = HelicopterModel->transform().position();
  auto hit = world->raycast(from, {0.0f, -1.0f, 0.0f}, kDownwashReach, filter);
  if (!hit) return;
  // The closer the rotor to the ground and the harder it turns, the more dust it blows out.
  const float near = 1.0f - hit->distance / kDownwashReach;
  const float power = std::clamp(std::max(_engineForce, kIdleAirborne) / kEngineMax, 0.3f, 1.0f);
  // At 6 m above the ground near is 0.5; with an engine force of 25 power is 0.5 too, so the size
  // is 0.5 + 0.8 * 0.25 = 0.7.
  engine().effects().emit(engine::EffectKind::Downwash, hit->point + hit->normal * 0.3f, hit->normal, 0.5f + 0.8f * near * power);
}

void HelicopterController::liftStep() {
  const convoy::ControlPanel& panel = *ControlPanel;
  // With an EffectiveHeight of 100, a height of 25 leaves k = 0.75, so an engine force of 20 lifts
  // with 15 per unit of mass. The descent push fades the same way before downSpeed multiplies it.
  const float k = 1.0f - std::clamp(HelicopterModel->transform().position().y / EffectiveHeight, 0.0f, 1.0f);
  const float lift = lerp(0.0f, _engineForce, k) * mass();
  if (panel.IsSpeedup) HelicopterModel->addRelativeForce(engine::Vector3::up() * lift);
  if (panel.IsSpeedDown) HelicopterModel->addRelativeForce(engine::Vector3::up() * (-lift * downSpeed));
}

void HelicopterController::moveStep(float dt) {
  // Forward flight adds no lift of its own: the hover already holds the weight, and twice the
  // hover on top of it climbed the helicopter at twice gravity whenever it flew forward.
  const float x = hMove.x;
  const float turn = TurnForce * lerp(x, x * (turnTiltForcePercent - std::abs(x)), std::max(0.0f, x));
  // Closes part of the gap each step: a TurnForce of 3 at 0.02 s closes 6 percent.
  hTurn = lerp(hTurn, turn, dt * TurnForce);
  HelicopterModel->addRelativeTorque({0.0f, hTurn * mass(), 0.0f});
  // Back input gives no reverse thrust; it only winds hMove.y down, which takes the forward push
  // away.
  HelicopterModel->addRelativeForce(engine::Vector3::forward() * std::max(0.0f, hMove.y * ForwardForce * mass()));
}

void HelicopterController::onCollisionEnter(const engine::Collision& contact) {
  IsOnGround = true;
  if (isBlast) return;
  const float speedAtContact = contact.relativeVelocity.length();
  if (contact.gameObject().compareTag("Terren")) {
    crash(kOffThePad, "touched " + contact.gameObject().name());
  } else if (speedAtContact > safeTouchdownSpeed) {
    // The comparison is strict, so a pad contact at exactly safeTouchdownSpeed is still a landing.
    crash(kHardLanding, "met " + contact.gameObject().name() + " at " + std::to_string(speedAtContact) +
                            " m/s, safe below " + std::to_string(safeTouchdownSpeed));
  }
}

void HelicopterController::crash(const char* reason, const std::string& detail) {
  // The first reason is kept, so contacts that follow while the crash is under way can't change
  // what the fail panel says.
  if (crashReason.empty()) {
    crashReason = reason;
    engine::Log::info("helicopter crashed: " + crashReason + " (" + detail + ")");
  }
  startSequence(Delay_Explosion_Fire());
}

void HelicopterController::onCollisionExit(const engine::Collision&) { IsOnGround = false; }

engine::Sequence HelicopterController::Delay_Explosion_Fire() {
  co_await engine::wait(0.01);
  HelicopterSound->stop();
  BlastRouter->setActive(true);
  BlastBody->setActive(true);
  Router->setActive(false);
  engine::Rigidbody* wreckedRotor = BlastRouter->getComponent<engine::Rigidbody>();
  if (!wreckedRotor) throw engine::MissingReference("BlastRouter (no physics body)");
  wreckedRotor->addExplosionForce(1000.0f, {0.0f, 1.0f, 0.0f}, 10.0f);
  HeliBody->setActive(false);
  engine::Rigidbody* own = gameObject().getComponent<engine::Rigidbody>();
  if (!own) throw engine::MissingReference("HelicopterController (no physics body on its object)");
  own->drag = 0.0f;
  own->mass = 10000.0f;
  // Unlike in liftStep(), k grows with height here, so a wreck high up is pushed down harder: at
  // 25 of 100 with an engine force of 20, the push is 5 * 800 = 4000 per unit of mass.
  const float k = std::clamp(HelicopterModel->transform().position().y / EffectiveHeight, 0.0f, 1.0f);
  HelicopterModel->addRelativeForce(engine::Vector3::up() * (-lerp(0.0f, _engineForce, k) * mass() * 800.0f));
  // Several contacts can each start this sequence before the first one sets isBlast; the later
  // ones end here, so the tilt, the explosion and the level failure happen once.
  if (isBlast) co_return;
  engine::Transform& model = HelicopterModel->transform();
  engine::Vector3 e = model.localEulerAngles();
  model.setLocalEulerAngles({e.x + 90.0f, e.y, e.z});
  isBlast = true;
  engine::Effects& effects = engine().effects();
  effects.emit(engine::EffectKind::Explosion, model.position(), engine::Vector3::up(), 1.3f);
  effects.emit(engine::EffectKind::Burning, model.position());
  co_await engine::wait(1.0);
  // The fail panel says how: "The helicopter crashed: off the pad", or "... hard landing".
  Gameplay_Script_handler->level_fail_because(crashReason.empty() ? std::string("The helicopter crashed")
                                                                  : "The helicopter crashed: " + crashReason);
  // The wreck burns on behind the fail panel for a few seconds of game time, then goes out.
  for (int i = 0; i < kBurnings; ++i) {
    // The four fires have sizes 1, 0.88, 0.76 and 0.64, with 1.6 s of waiting after each.
    effects.emit(engine::EffectKind::Burning, model.position(), engine::Vector3::up(), 1.0f - 0.12f * static_cast<float>(i));
    co_await engine::wait(1.6);
  }
}

}  // namespace convoy
