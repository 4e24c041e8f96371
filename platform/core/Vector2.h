/*
 * Gives positions and sizes component-wise arithmetic usable at compile time; the compound
 * operators go through the plain ones, and only the length and distance helpers need a square
 * root.
 */
#pragma once
// Two-component float vector: screen and user-interface positions and sizes.

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  // Exact comparison with no tolerance: two values reached by different arithmetic can differ in
  // the last bit and compare unequal.
  constexpr bool operator==(const Vector2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
/// Component-wise product.
constexpr Vector2 scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
// For example (1, 2) and (4, 6) differ by (-3, -4), which gives 5.
inline float distance(const Vector2& a, const Vector2& b) { return (a - b).length(); }

}  // namespace engine
