#pragma once
// A capsule collider: a cylinder with round caps along one of the object's axes (characters).

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  CONVOY_COMPONENT(CapsuleCollider)
  static void describe(TypeBuilder<CapsuleCollider>& t) {
    describeCommon(t);
    t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
  }

  float radius = 0.5f;    ///< Metres, before scale.
  float height = 2.0f;    ///< End to end, caps included (m, before scale); at least 2 × radius.
  int32_t direction = 1;  ///< Axis of the capsule: 0 = X, 1 = Y, 2 = Z.

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = direction;
    return s;
  }
};

}  // namespace engine
