#pragma once
// Collider: the shape of a scene object in the physics world. A collider moves with the nearest
// enabled Rigidbody on its object or a parent; without one it is static. A trigger collider does
// not block: it reports what enters, stays in and leaves it (docs/PHYSICS.md has the rules).
//
// A collider joins the world when it is enabled on an active object and leaves it when it is
// disabled, deactivated or destroyed. Its shape fields and the object's scale are read when it
// joins; switch it off and on again to change them.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace engine {

class Rigidbody;

/// The geometry of a collider, in its object's own axes, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Plane, Mesh };
  Kind kind = Kind::Box;
  Vector3 size{1, 1, 1};        ///< Box: edge lengths (m).
  float radius = 0.5f;          ///< Sphere and capsule (m).
  float height = 2.0f;          ///< Capsule: end to end, caps included (m).
  int32_t axis = 1;             ///< Capsule: 0 = X, 1 = Y, 2 = Z.
  std::vector<Vector3> vertices;  ///< Mesh: corner points (m).
  std::vector<int32_t> triangles; ///< Mesh: three vertex indices per triangle.
};

class Collider : public Component {
 public:
  bool isTrigger = false;     ///< Reports what is inside instead of blocking.
  Vector3 center;             ///< Offset of the shape from the object's origin, in its own axes (m).
  float friction = 0.6f;      ///< Friction coefficient; a body uses that of its first collider.
  float bounciness = 0.0f;    ///< Restitution: 0 stops dead, 1 bounces back fully.

  /// The geometry to build; read when the collider joins the world.
  virtual ColliderShape shape() const = 0;
  /// Planes and meshes are always static, even under a Rigidbody.
  virtual bool staticOnly() const { return false; }
  /// The body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  /// Registers the fields every collider has; concrete colliders call it from describe().
  template <class T>
  static void describeCommon(TypeBuilder<T>& t) {
    t.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    t.field("center", static_cast<Vector3 T::*>(&Collider::center));
    t.field("friction", static_cast<float T::*>(&Collider::friction));
    t.field("bounciness", static_cast<float T::*>(&Collider::bounciness));
  }
};

}  // namespace engine
