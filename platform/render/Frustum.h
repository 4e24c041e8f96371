#pragma once
// The six planes of what a camera sees, taken from its view-projection matrix, for throwing away
// boxes that cannot be on screen.

#include <array>

#include "platform/core/Vector3.h"
#include "platform/render/Matrix4.h"

namespace engine {

class Frustum {
 public:
  explicit Frustum(const Matrix4& viewProjection);
  /// False only when the axis-aligned box lies wholly outside one of the planes.
  bool mayContain(const Vector3& min, const Vector3& max) const;

 private:
  struct Plane {
    Vector3 normal;  // points into the frustum
    float offset = 0.0f;
  };
  std::array<Plane, 6> planes_;
};

}  // namespace engine
