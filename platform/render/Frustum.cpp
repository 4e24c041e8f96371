#include "platform/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Matrix4& m) {
  // A clip-space point is inside when -w <= x, y, z <= w; each inequality is a plane in world
  // space made of the matrix rows.
  auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  std::array<float, 4> w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    std::array<float, 4> a = row(axis);
    for (int side = 0; side < 2; ++side) {
      float s = side == 0 ? 1.0f : -1.0f;
      Plane& p = planes_[axis * 2 + side];
      p.normal = {w[0] + s * a[0], w[1] + s * a[1], w[2] + s * a[2]};
      p.offset = w[3] + s * a[3];
    }
  }
}

bool Frustum::mayContain(const Vector3& min, const Vector3& max) const {
  for (const Plane& p : planes_) {
    // The corner of the box furthest along the plane's normal.
    Vector3 far{p.normal.x >= 0 ? max.x : min.x, p.normal.y >= 0 ? max.y : min.y, p.normal.z >= 0 ? max.z : min.z};
    if (dot(p.normal, far) + p.offset < 0) return false;
  }
  return true;
}

}  // namespace engine
