#pragma once
// HeliRotorController: spins a rotor model about one of its local axes at a speed the helicopter
// sets from its engine force.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace convoy {

enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

}  // namespace convoy

template <>
struct engine::EnumNames<convoy::Axis> {
  static constexpr std::array<std::string_view, 3> names{"X", "Y", "Z"};
};

namespace convoy {

class HeliRotorController : public engine::Component {
  CONVOY_COMPONENT(HeliRotorController)
  static void describe(engine::TypeBuilder<HeliRotorController>& t) {
    t.field("RotateAxis", &HeliRotorController::RotateAxis);
  }

  static constexpr float kMaxSpeed = 3000.0f;  ///< Degrees per second.

  Axis RotateAxis = Axis::Y;       ///< Local axis the rotor spins about.
  float rotateDegree = 0.0f;       ///< Current angle, in [0, 360).
  engine::Vector3 OriginalRotate;  ///< Local Euler angles before the first frame.

  float RotarSpeed() const { return _rotarSpeed; }
  /// Degrees per second, kept within [0, 3000].
  void setRotarSpeed(float degreesPerSecond);

  void start() override;
  void update() override;

 private:
  float _rotarSpeed = 0.0f;
};

}  // namespace convoy
