/*
 * Eases the rotation towards the target's current position, or snaps to it when smooth is off.
 */
#include "transport/LookAtTargetController.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace convoy {

void LookAtTargetController::lateUpdate() {
  engine::GameObject* target = Target.get();
  if (!target) return;
  engine::Vector3 goal = target->transform().position();
  if (smooth) {
    engine::Vector3 d = goal - transform().position();
    engine::Quaternion facing = engine::Quaternion::lookRotation(d, engine::Vector3::up());
    // The cap prevents overshoot: 0.02 s at damping 6 covers 0.12 of the turn, 0.5 s all of it.
    float t = std::min(1.0f, engine().time().deltaTime() * damping);
    transform().setRotation(engine::slerp(transform().rotation(), facing, t));
  } else {
    transform().lookAt(goal, engine::Vector3::up());
  }
}

}  // namespace convoy
