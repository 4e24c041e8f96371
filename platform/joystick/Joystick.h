#pragma once
// Joystick: the on-screen touch stick. While a finger drags it, each published value is the
// stick's offset from its rest position on that axis divided by `MovementRange`, clamped to
// [-1, 1]; when the finger lifts both return to 0 and the stick to its rest position, unless
// `Lifting` is set, in which case stick and values stay where they were.
//
// The component sits on the stick's own object; its local position at start is the rest position
// and it moves with the finger (within the range on each axis). Pointer positions are in screen
// pixels, x to the right and y upwards; only the movement since the finger went down counts, so a
// finger may land anywhere on the stick. Scripts drive it as `joystick TARGET X Y`, meaning
// holdAt(X, Y), and `joystick TARGET release`, meaning pointerUp(). With `useKeys`, the arrows and
// WASD push it fully while no finger is on it.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace engine {

class Joystick : public Component {
  CONVOY_COMPONENT(Joystick)
  static void describe(TypeBuilder<Joystick>& t) {
    t.field("MovementRange", &Joystick::MovementRange).field("Lifting", &Joystick::Lifting);
    t.field("useKeys", &Joystick::useKeys);
    t.field("horizontalJoyStick_Movement", &Joystick::horizontalJoyStick_Movement);
    t.field("VerticleJoyStick_Movement", &Joystick::VerticleJoyStick_Movement);
  }

  float MovementRange = 100.0f;  ///< Offset of a full deflection (screen pixels).
  bool Lifting = false;          ///< Lifting the finger keeps the stick and values where they are.
  bool useKeys = false;          ///< Arrows/WASD deflect fully while no finger is on the stick.
  float horizontalJoyStick_Movement = 0.0f;  ///< -1 (left) to 1 (right).
  float VerticleJoyStick_Movement = 0.0f;    ///< -1 (down) to 1 (up).

  /// A finger goes down on the stick at (x, y).
  void pointerDown(float x, float y);
  /// The finger moves to (x, y); ignored while no finger is down.
  void drag(float x, float y);
  /// The finger lifts.
  void pointerUp();
  /// A finger holds the stick at (x, y) pixels from its rest position (scripts).
  void holdAt(float x, float y);
  /// A finger is on the stick.
  bool held() const { return held_; }
  /// Where the stick rests (local position, screen pixels).
  const Vector3& restPosition() const { return rest_; }

  void awake() override;
  void update() override;

 private:
  /// Moves the stick to `offset` from rest (clamped per axis) and publishes the values.
  void deflect(float dx, float dy);
  void letGo();

  Vector3 rest_;
  bool held_ = false;
  bool keysHeld_ = false;
  float downX_ = 0.0f;
  float downY_ = 0.0f;
};

}  // namespace engine
