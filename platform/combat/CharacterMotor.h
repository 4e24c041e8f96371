#pragma once
// CharacterMotor: walks an upright capsule over the physics world's colliders. Each step it
// lifts the capsule by the step height, slides it along what it meets, then puts it back down on
// walkable ground (stairs and kerbs up to the step height, slopes up to the slope limit); without
// ground under it the capsule falls. It is plain data plus the stepping, shared by the player rig
// and the enemies.

#include <optional>

#include "platform/core/PhysicsWorld.h"
#include "platform/core/Vector3.h"

namespace engine {

struct CharacterMotor {
  float radius = 0.4f;       ///< Capsule radius (m).
  float height = 1.8f;       ///< Capsule height, caps included (m).
  float stepHeight = 0.4f;   ///< Highest ledge walked up without a jump (m).
  float slopeLimit = 46.0f;  ///< Steepest walkable slope (degrees).
  float gravity = 18.0f;     ///< Fall acceleration (m/s²); a little more than real feels better on foot.

  bool grounded = false;     ///< Stands on walkable ground after the last step.
  float verticalSpeed = 0.0f;  ///< Upward speed (m/s); negative while falling.

  /// Moves feet at `feet` by `horizontal` (metres this step, y ignored) in `dt` seconds; returns
  /// the new feet position. `filter.ignore` should be the character's own body.
  Vector3 move(PhysicsWorld& world, const Vector3& feet, Vector3 horizontal, float dt, const RaycastFilter& filter);
};

}  // namespace engine
