/*
 * Builds, combines and inverts 2D transforms with the columns (a, b), (c, d) and (tx, ty).
 */
#include "platform/ui/Affine2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Affine2 Affine2::rotation(float degrees) {
  double r = degrees * std::numbers::pi / 180.0;
  float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
  return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::rotationAbout(float degrees, Vector2 pivot) {
  // Applied right to left: the pivot goes to the origin, the turn happens there, and the pivot
  // moves back.
  return translation(pivot) * rotation(degrees) * translation(-pivot);
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::inverse() const {
  float det = a * d - b * c;
  // A transform that flattens the plane, such as a zero scale, has no inverse; the zero result
  // avoids dividing by zero.
  if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Affine2::bounds(const Rect& r) const {
  // Once turned, any corner can be the outermost: a unit square at 45 degrees has bounds about
  // 1.414 wide.
  Vector2 p[4] = {apply(r.min()), apply({r.xMax(), r.y}), apply(r.max()), apply({r.x, r.yMax()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vector2& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
