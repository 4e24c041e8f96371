/*
 * Moves the boat on two sine waves of game time and emits foam behind it when it travels. Each
 * physics step sets height and roll from the clock, not from the previous pose, so errors don't
 * add up. start() must run first, since it records the rest height and first position.
 */
#include "vehicles/Boat.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Effects.h"

namespace convoy {

float Boat::heightAt(double t) const { return orgY + moveDis * static_cast<float>(std::sin(t * waveSpeed)); }

float Boat::rollAt(double t) const { return 3.0f * static_cast<float>(std::sin(t * waveSpeed + 1.5)); }

namespace {

constexpr float kWakeEvery = 0.12f;  // s of game time
constexpr float kWakeFrom = 0.8f;    // m/s: slower, the water closes behind it
// The foam lies this far over the still water: above the crests of the waves drawn on it.
constexpr float kFoamOver = 0.22f;

}  // namespace

void Boat::start() {
  orgY = transform().position().y;
  last_ = transform().position();
}

void Boat::leaveWake(const engine::Vector3& here, float dt) {
  engine::Vector3 moved{here.x - last_.x, 0.0f, here.z - last_.z};
  // Stored before the early returns, so the speed below covers one step and not the time since the
  // last foam.
  last_ = here;
  wakeLeft_ -= dt;
  if (wake <= 0.0f || dt <= 0.0f || wakeLeft_ > 0.0f) return;
  const float speed = moved.length() / dt;
  if (speed < kWakeFrom) return;
  wakeLeft_ = kWakeEvery;
  const engine::Transform& me = transform();
  engine::Vector3 back = me.forward();
  back = engine::Vector3{back.x, 0.0f, back.z}.normalized() * -wake;
  engine::Vector3 across = me.right();
  const engine::Vector3 stern{here.x + back.x, orgY + kFoamOver, here.z + back.z};
  // At 3 m/s this gives 0.5; the limits apply below 2.4 and above 7.8 m/s.
  const float thick = std::clamp(speed / 6.0f, 0.4f, 1.3f);
  engine().effects().emit(engine::EffectKind::Wake, stern, across, thick);
}

void Boat::fixedUpdate() {
  const double t = engine().time().time();
  engine::Transform& me = transform();
  engine::Vector3 p = me.position();
  me.setPosition({p.x, heightAt(t), p.z});
  engine::Vector3 e = me.localEulerAngles();
  me.setLocalEulerAngles({e.x, e.y, rollAt(t)});
  leaveWake(me.position(), engine().time().deltaTime());
}

}  // namespace convoy
