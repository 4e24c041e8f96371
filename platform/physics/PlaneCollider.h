#pragma once
// An endless flat ground through the object's origin plus `center`, facing the object's up axis.
// Always static.

#include "platform/physics/Collider.h"

namespace engine {

class PlaneCollider : public Collider {
  CONVOY_COMPONENT(PlaneCollider)
  static void describe(TypeBuilder<PlaneCollider>& t) { describeCommon(t); }

  bool staticOnly() const override { return true; }
  ColliderShape shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Plane;
    return s;
  }
};

}  // namespace engine
