#pragma once
// 4 x 4 float matrix, column-major (m[column * 4 + row]) as OpenGL takes it. Points are column
// vectors: (A * B) applies B first.

#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace engine {

class Transform;

struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 identity() { return {}; }
  static Matrix4 translation(const Vector3& t);
  static Matrix4 scaling(const Vector3& s);
  static Matrix4 rotation(const Quaternion& q);
  /// Translation * rotation * scale.
  static Matrix4 trs(const Vector3& t, const Quaternion& r, const Vector3& s);
  /// The object's world matrix: its parents' local matrices times its own.
  static Matrix4 world(const Transform& t);
  /// Perspective projection of a view space that looks along +Z (x right, y up) into OpenGL clip
  /// space. `fovY` is vertical, in degrees.
  static Matrix4 perspective(float fovY, float aspect, float nearZ, float farZ);

  float at(int row, int column) const { return m[column * 4 + row]; }
  float& at(int row, int column) { return m[column * 4 + row]; }
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 transformPoint(const Vector3& p) const;
  Vector3 transformDirection(const Vector3& d) const;
  /// General inverse; the identity when the matrix cannot be inverted.
  Matrix4 inverse() const;
  /// Determinant of the upper 3 x 3: negative for a mirroring matrix.
  float determinant3() const;
  bool operator==(const Matrix4&) const = default;
};

}  // namespace engine
