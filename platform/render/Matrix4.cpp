/*
 * Builds, combines and inverts the matrices that place objects and project the view. An object's
 * matrix starts as translation, rotation and scale in one, and is multiplied on the left by its
 * parents' up to the root. Points and directions then go through the upper three rows only, while
 * the projection also needs the fourth. Nothing is cached here: each call works from its arguments
 * alone.
 */
#include "platform/render/Matrix4.h"

#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"

namespace engine {

Matrix4 Matrix4::translation(const Vector3& t) {
  Matrix4 r;
  r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::scaling(const Vector3& s) {
  Matrix4 r;
  r.at(0, 0) = s.x, r.at(1, 1) = s.y, r.at(2, 2) = s.z;
  return r;
}

// The columns of a rotation matrix are where the three axes end up, so turning each axis by the
// quaternion gives the matrix directly.
Matrix4 Matrix4::rotation(const Quaternion& q) {
  Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
  Matrix4 r;
  r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
  r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
  r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
  return r;
}

Matrix4 Matrix4::trs(const Vector3& t, const Quaternion& rot, const Vector3& s) {
  Matrix4 r = rotation(rot);
  for (int row = 0; row < 3; ++row) {
    // Scaling the columns equals multiplying by a scale matrix on the right, so the scale acts
    // along the object's own axes before it is turned. The translation is written afterwards and
    // stays unscaled.
    r.at(row, 0) *= s.x, r.at(row, 1) *= s.y, r.at(row, 2) *= s.z;
  }
  r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::world(const Transform& t) {
  Matrix4 local = trs(t.localPosition(), t.localRotation(), t.localScale());
  const Transform* p = t.parent();
  // The parent stands on the left because the object's own placement must apply first. The
  // recursion ends at the object without a parent, so the cost grows with the depth of the
  // hierarchy.
  return p ? world(*p) * local : local;
}

Matrix4 Matrix4::perspective(float fovY, float aspect, float nearZ, float farZ) {
  // Degrees times pi / 360 is half the angle in radians: a fovY of 90 gives tan(45 degrees) = 1,
  // so f is 1.
  float f = 1.0f / static_cast<float>(std::tan(fovY * std::numbers::pi / 360.0));
  Matrix4 r;
  // A new matrix is the identity; its last 1 would otherwise be added to w, which must be the view
  // depth alone.
  r.m.fill(0.0f);
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // These two terms take the near plane to -1 and the far plane to 1 after the divide by w. With
  // near 1 and far 3 they are 2 and -3: depth 1 gives -1 / 1, depth 3 gives 3 / 3. The planes must
  // differ, or this divides by zero.
  r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
  r.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
  r.at(3, 2) = 1.0f;
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
      r.at(row, col) = sum;
    }
  }
  return r;
}

// Takes w as 1 and leaves out the fourth row, with no divide, so it suits placing and view
// matrices but does not finish a perspective projection.
Vector3 Matrix4::transformPoint(const Vector3& p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves the translation out but keeps the scale, so a unit direction may come back with another
// length. Normals under uneven scale need the inverse transpose instead, as MeshBuilder::addShape
// does.
Vector3 Matrix4::transformDirection(const Vector3& d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

// Expands along the first row. A scale of (-1, 1, 1) gives -1, and a second mirrored axis brings
// it back to 1.
float Matrix4::determinant3() const {
  return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
         at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
         at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

Matrix4 Matrix4::inverse() const {
  // Cofactor expansion; small and exact enough for view matrices and normals.
  const std::array<float, 16>& a = m;
  // Holds the transposed cofactors, in the same column-major order as the matrix; dividing them by
  // the determinant gives the inverse.
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The first row of the cofactor result times the first column of the matrix is the determinant,
  // so no separate expansion is needed.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Only an exact zero is caught, as from a scale of (1, 0, 1). A nearly singular matrix goes on
  // and yields very large entries, and a caller cannot tell this identity from a real result.
  if (det == 0.0f) return identity();
  Matrix4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace engine
