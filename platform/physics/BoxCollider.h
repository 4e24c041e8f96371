#pragma once
// A box collider: a cuboid of `size`, centred on the object's origin plus `center`.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  CONVOY_COMPONENT(BoxCollider)
  static void describe(TypeBuilder<BoxCollider>& t) {
    describeCommon(t);
    t.field("size", &BoxCollider::size);
  }

  Vector3 size{1, 1, 1};  ///< Edge lengths along the object's X, Y and Z (m, before scale).

  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
  }
};

}  // namespace engine
