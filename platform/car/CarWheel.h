#pragma once
// CarWheel: one wheel of a car, on a child object of the CarController's object. The object's
// position is where the suspension is mounted; the wheel hangs below it by the car's suspension
// travel and rolls on the ground found by a ray straight down (along the car's own down axis).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class CarWheel : public Component {
  CONVOY_COMPONENT(CarWheel)
  static void describe(TypeBuilder<CarWheel>& t) {
    t.field("radius", &CarWheel::radius).field("steer", &CarWheel::steer).field("motor", &CarWheel::motor);
    t.field("handbrake", &CarWheel::handbrake).field("model", &CarWheel::model);
  }

  float radius = 0.4f;     ///< Metres.
  bool steer = false;      ///< Turns with the steering (front wheels).
  bool motor = false;      ///< Driven by the engine.
  bool handbrake = false;  ///< Locked by the hand-brake (rear wheels).
  Ref<GameObject> model;   ///< Optional wheel mesh, placed, steered and spun to match.

  /// Revolutions per minute; positive while rolling forwards, negative backwards, 0 when locked.
  float rpm() const;
  /// Turning speed about the axle (rad/s, positive forwards).
  float angularSpeed() const { return angularSpeed_; }
  /// Touches the ground.
  bool isGrounded() const { return grounded_; }
  /// How far the suspension is pushed in (m, 0 when hanging free).
  float compression() const { return compression_; }

 private:
  friend class CarController;
  float angularSpeed_ = 0.0f;
  bool grounded_ = false;
  float compression_ = 0.0f;
  float spinDegrees_ = 0.0f;  // the model's roll angle
};

}  // namespace engine
