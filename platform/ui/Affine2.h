#pragma once
// A 2D affine map (rotation, scale, translation) for the user interface and the immediate-mode
// GUI: p' = (a*x + c*y + tx, b*x + d*y + ty). Angles are in degrees; with y pointing down the
// screen a positive angle turns clockwise.

#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

struct Affine2 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static Affine2 identity() { return {}; }
  static Affine2 translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 rotation(float degrees);
  /// Rotation by `degrees` about `pivot`.
  static Affine2 rotationAbout(float degrees, Vector2 pivot);

  Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// (*this * o) applies `o` first, then *this.
  Affine2 operator*(const Affine2& o) const;
  Affine2 inverse() const;
  bool invertible() const { return a * d - b * c != 0.0f; }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  /// Only translation and positive axis scaling: rectangles stay axis-aligned rectangles.
  bool keepsAxes() const { return b == 0 && c == 0 && a > 0 && d > 0; }
  /// The axis-aligned box around the mapped rectangle.
  Rect bounds(const Rect& r) const;
  bool operator==(const Affine2&) const = default;
};

}  // namespace engine
