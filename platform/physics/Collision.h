#pragma once
// What a contact report tells a component: the other collider, its body and where they touch.

#include <vector>

#include "platform/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two solid colliders touch.
struct ContactPoint {
  Vector3 point;           ///< World position, in metres.
  Vector3 normal;          ///< Unit normal pointing from the other collider towards this one.
  float separation = 0.0f; ///< Distance between the surfaces; negative while they overlap (m).
};

/// A contact between the receiving side and `collider`.
struct Collision {
  Collider* collider = nullptr;    ///< The other collider; never null in a report.
  Rigidbody* rigidbody = nullptr;  ///< The other collider's body, or null when it is static.
  Vector3 relativeVelocity;        ///< This side's velocity minus the other's at the first point as they met (m/s).
  std::vector<ContactPoint> contacts;  ///< Where they touch; empty in contact-end reports.

  /// The other collider's scene object.
  GameObject& gameObject() const;
};

}  // namespace engine
