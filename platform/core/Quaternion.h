#pragma once
// Unit quaternion rotations.
//
// Euler angles are in degrees and are applied about the object's axes in the order Z (roll), then
// X (pitch), then Y (yaw): q = yaw(y) * pitch(x) * roll(z). Angles read back from a rotation are
// normalised to [0, 360); pitch comes back in [0, 90] or [270, 360), and at exactly ±90 pitch the roll
// reads 0 and the whole turn about the vertical goes into yaw.

#include "platform/core/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  /// Rotation of `degrees` about `axis` (need not be normalised).
  static Quaternion angleAxis(float degrees, const Vector3& axis);
  /// Rotation from Euler angles in degrees (see the order above).
  static Quaternion euler(const Vector3& degrees);
  static Quaternion euler(float x, float y, float z) { return euler(Vector3{x, y, z}); }
  /// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
  static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());

  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  Quaternion normalized() const;

  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(const Vector3& v) const;
  bool operator==(const Quaternion&) const = default;
};

float dot(const Quaternion& a, const Quaternion& b);
/// Spherical interpolation along the shorter arc; `t` is clamped to [0, 1].
Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
/// Angle in degrees between two rotations.
float angleBetween(const Quaternion& a, const Quaternion& b);
/// Normalises an angle in degrees to [0, 360).
float wrapDegrees(double degrees);

}  // namespace engine
