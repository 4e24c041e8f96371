/*
 * Each frame adds speed times frame time to one angle and writes it over a single axis of the
 * rotation captured at start, so the other two axes keep their starting values.
 */
#include "vehicles/HeliRotorController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace convoy {

void HeliRotorController::setRotarSpeed(float degreesPerSecond) {
  _rotarSpeed = std::clamp(degreesPerSecond, 0.0f, kMaxSpeed);
}

void HeliRotorController::start() { OriginalRotate = transform().localEulerAngles(); }

void HeliRotorController::update() {
  // The remainder wraps the angle: 350 plus 3000 degrees per second over 0.02 s is 410, stored as
  // 50.
  rotateDegree = std::fmod(rotateDegree + _rotarSpeed * engine().time().deltaTime(), 360.0f);
  engine::Vector3 angles = OriginalRotate;
  switch (RotateAxis) {
    case Axis::X: angles.x = rotateDegree; break;
    case Axis::Y: angles.y = rotateDegree; break;
    case Axis::Z: angles.z = rotateDegree; break;
  }
  transform().setLocalEulerAngles(angles);
}

}  // namespace convoy
