#pragma once
// The engine's view of the physics simulation: stepped once per fixed step, told when objects come
// and go, and asked to move bodies that scripts teleport.

#include <optional>

#include "platform/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
struct Quaternion;

/// What a ray hit first.
struct RaycastHit {
  Collider* collider = nullptr;  ///< The collider hit; valid until the end of the frame.
  Vector3 point;                 ///< World point of the hit, in metres.
  Vector3 normal;                ///< Surface normal at the hit, facing the ray's origin.
  float distance = 0.0f;         ///< From the ray's origin to `point`, in metres.
};

/// Which colliders a ray may hit.
struct RaycastFilter {
  bool hitTriggers = false;             ///< Trigger volumes stop the ray too.
  const Rigidbody* ignore = nullptr;    ///< Colliders of this body are passed through (a car's own wheels' rays).
  /// Colliders of every kinematic body (characters, traffic, anything moved by code) are passed
  /// through: a sight line asks only whether the world is in the way, and a crowd costs it nothing.
  bool ignoreKinematic = false;
};

class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;
  /// Advances the simulation by `dt` seconds and delivers trigger and contact reports.
  virtual void step(float dt) = 0;
  /// Puts an object's body (if it has one) at a new pose, with its motion stopped.
  virtual void teleport(GameObject& object, const Vector3& position, const Quaternion& rotation) = 0;
  /// The object is about to be destroyed or deactivated: forget its bodies and end its reports.
  virtual void objectDeactivated(GameObject& object) = 0;
  /// The first collider along the ray from `origin` in `direction` (need not be normalised) within
  /// `maxDistance` metres, or nothing.
  virtual std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            const RaycastFilter& filter = {}) = 0;
  /// The first collider that an upright capsule (`radius`, end-to-end `height`, centred on the
  /// path) meets when moved from `from` to `to`; `distance` is how far the centre got. Characters
  /// walk with this.
  virtual std::optional<RaycastHit> sweepCapsule(const Vector3& from, const Vector3& to, float radius, float height,
                                                 const RaycastFilter& filter = {}) = 0;
};

}  // namespace engine
