/*
 * Supplies world-space vector arithmetic: component-wise operators, dot and cross products, and
 * helpers for interpolating and stepping between points. Operations return new values, except the
 * compound assignments, which store the plain operator's result. The helpers that divide by a
 * length check for a tiny one first.
 */
#pragma once
// Three-component float vector. World convention: +X right, +Y up, +Z forward (left-handed).

#include <cmath>

namespace engine {

struct Vector3 {
  float x = 0.0f;  ///< Right.
  float y = 0.0f;  ///< Up.
  float z = 0.0f;  ///< Forward.

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vector3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // Spares the square root; compare it with a squared limit, such as 25 for a distance of 5.
  constexpr float lengthSquared() const { return x * x + y * y + z * z; }
  // A vector no longer than 1e-12 has no usable direction and gives the zero vector instead of a
  // division by almost nothing, so the result is not always of length 1.
  Vector3 normalized() const {
    float len = length();
    return len > 1e-12f ? *this / len : Vector3{};
  }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
constexpr float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters: swapping the arguments negates the result. With these axes right() x up() is (0,
// 0, 1), which is forward().
constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vector3 scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(const Vector3& a, const Vector3& b) { return (a - b).length(); }
// t is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance beyond b.
constexpr Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

/// Moves `current` towards `target` by at most `maxDelta`, never overshooting.
inline Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float len = d.length();
  // Arriving returns the target itself, free of rounding, and the tiny-length test keeps the
  // division below from a zero length. From (0, 0, 0) towards (3, 4, 0) with maxDelta 2 the length
  // is 5 and the result (1.2, 1.6, 0).
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

}  // namespace engine
