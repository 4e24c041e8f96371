#pragma once
// A sphere collider of `radius` around the object's origin plus `center`.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  CONVOY_COMPONENT(SphereCollider)
  static void describe(TypeBuilder<SphereCollider>& t) {
    describeCommon(t);
    t.field("radius", &SphereCollider::radius);
  }

  float radius = 0.5f;  ///< Metres, before scale (the largest axis scale applies).

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
  }
};

}  // namespace engine
