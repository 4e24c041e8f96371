/*
 * Turns finger movement or held keys into a deflection that moves the stick and sets its two
 * published values. Both inputs end in deflect() and are released through letGo(), with held_
 * giving a finger priority over keys. awake() must run first, because positions are set relative
 * to rest_.
 */
#include "platform/joystick/Joystick.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

void Joystick::awake() { rest_ = transform().localPosition(); }

void Joystick::pointerDown(float x, float y) {
  held_ = true;
  keysHeld_ = false;
  downX_ = x;
  downY_ = y;
  // A finger landing on a stick that was left deflected (Lifting) takes it from where it is.
  downX_ -= horizontalJoyStick_Movement * MovementRange;
  // With a value of 0.5, range 100 and a touch at 300, the origin becomes 250, so the next drag
  // starts from 0.5.
  downY_ -= VerticleJoyStick_Movement * MovementRange;
}

void Joystick::drag(float x, float y) {
  if (!held_) return;
  deflect(x - downX_, y - downY_);
}

void Joystick::holdAt(float x, float y) {
  held_ = true;
  keysHeld_ = false;
  downX_ = 0.0f;
  downY_ = 0.0f;
  deflect(x, y);
}

void Joystick::pointerUp() {
  if (!held_) return;
  held_ = false;
  letGo();
}

void Joystick::letGo() {
  if (Lifting) return;
  horizontalJoyStick_Movement = 0.0f;
  VerticleJoyStick_Movement = 0.0f;
  transform().setLocalPosition(rest_);
}

void Joystick::deflect(float dx, float dy) {
  // A zero or negative range would break the division and the clamp bounds.
  float range = MovementRange > 0.0f ? MovementRange : 1.0f;
  float x = std::clamp(dx, -range, range);
  float y = std::clamp(dy, -range, range);
  horizontalJoyStick_Movement = std::clamp(x / range, -1.0f, 1.0f);
  VerticleJoyStick_Movement = std::clamp(y / range, -1.0f, 1.0f);
  transform().setLocalPosition(rest_ + Vector3{x, y, 0.0f});
}

void Joystick::update() {
  if (!useKeys || held_) return;
  const Input& in = engine().input();
  float kx = (in.key(Key::Right) || in.key(Key::D) ? 1.0f : 0.0f) - (in.key(Key::Left) || in.key(Key::A) ? 1.0f : 0.0f);
  float ky = (in.key(Key::Up) || in.key(Key::W) ? 1.0f : 0.0f) - (in.key(Key::Down) || in.key(Key::S) ? 1.0f : 0.0f);
  if (kx != 0.0f || ky != 0.0f) {
    keysHeld_ = true;
    deflect(kx * MovementRange, ky * MovementRange);
  } else if (keysHeld_) {
    keysHeld_ = false;
    letGo();
  }
}

}  // namespace engine
