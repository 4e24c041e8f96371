/*
 * Builds, combines, interpolates and converts rotations held as four floats. Euler angles, an axis
 * and angle, or a pair of directions go in and become a quaternion, and eulerAngles() undoes
 * euler() by way of rotation matrix entries. Most trigonometry runs in double and is narrowed to
 * float at the end. Products and vector rotation do not renormalise, so they rely on unit inputs,
 * while lookRotation and slerp normalise what they return.
 */
#include "platform/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

}  // namespace

float wrapDegrees(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0.0) a += 360.0;
  float f = static_cast<float>(a);
  // A tiny negative angle such as -1e-9 becomes just under 360 in double but rounds to 360.0f as a
  // float, which would break the half-open range.
  if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also turns -0 into 0
  return f;
}

Quaternion Quaternion::angleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  double half = degrees * kDegToRad * 0.5;
  double s = std::sin(half);
  return {static_cast<float>(n.x * s), static_cast<float>(n.y * s), static_cast<float>(n.z * s),
          static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::euler(const Vector3& d) {
  // Composed in double so that whole-degree angles survive a round trip through the floats.
  double hx = d.x * kDegToRad * 0.5, hy = d.y * kDegToRad * 0.5, hz = d.z * kDegToRad * 0.5;
  double sx = std::sin(hx), cx = std::cos(hx);
  double sy = std::sin(hy), cy = std::cos(hy);
  double sz = std::sin(hz), cz = std::cos(hz);
  // yaw * pitch * roll
  double w = cy * cx * cz + sy * sx * sz;
  double x = cy * sx * cz + sy * cx * sz;
  double y = sy * cx * cz - cy * sx * sz;
  double z = cy * cx * sz - sy * sx * cz;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

Vector3 Quaternion::eulerAngles() const {
  double qx = x, qy = y, qz = z, qw = w;
  double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (n < 1e-12) return {};
  qx /= n; qy /= n; qz /= n; qw /= n;
  // Rotation matrix entries needed for R = Ry * Rx * Rz.
  double r12 = 2.0 * (qy * qz - qw * qx);  // = -sin(pitch)
  double r10 = 2.0 * (qx * qy + qw * qz);
  double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  double r02 = 2.0 * (qx * qz + qw * qy);
  double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  double r20 = 2.0 * (qx * qz - qw * qy);
  double sinPitch = std::clamp(-r12, -1.0, 1.0);
  double pitch, yaw, roll;
  // Within about 0.026 degrees of vertical, cos(pitch) nearly vanishes and both atan2 calls below
  // would work on noise. Only yaw and roll combined can be recovered here, so euler(90, 50, 20)
  // reads back as (90, 30, 0).
  if (std::abs(sinPitch) > 0.9999999) {
    pitch = sinPitch > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    roll = 0.0;
    yaw = std::atan2(-r20, r00);
  } else {
    pitch = std::asin(sinPitch);
    // Both arguments carry the same factor cos(pitch), which is positive here and cancels; the
    // same holds for roll.
    yaw = std::atan2(r02, r22);
    roll = std::atan2(r10, r11);
  }
  auto tidy = [](double radians) {
    // Angles within a hair of a whole degree are that degree: float noise must not turn 90 into
    // 89.99999 when code compares an angle it set itself.
    double deg = radians * kRadToDeg;
    double whole = std::round(deg);
    if (std::abs(deg - whole) < 1e-4) deg = whole;
    return wrapDegrees(deg);
  };
  return {tidy(pitch), tidy(yaw), tidy(roll)};
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12f) return identity();
  return {x / n, y / n, z / n, w / n};
}

// Hamilton product: the right operand's rotation is applied first, so the order of operands
// matters.
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, which holds only for a unit quaternion. With
// 90 degrees about Y, +Z gives t = (1.414, 0, 0) and ends as +X.
Vector3 Quaternion::operator*(const Vector3& v) const {
  Vector3 u{x, y, z};
  Vector3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.lengthSquared() < 1e-12f) return identity();
  Vector3 r = cross(up, f);
  if (r.lengthSquared() < 1e-12f) {
    // Looking straight along `up`: any right vector will do; keep it stable.
    r = cross(Vector3::forward(), f);
    if (r.lengthSquared() < 1e-12f) r = Vector3::right();
  }
  r = r.normalized();
  // Already unit length, since f and r are perpendicular unit vectors.
  Vector3 u = cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  double m00 = r.x, m01 = u.x, m02 = f.x;
  double m10 = r.y, m11 = u.y, m12 = f.y;
  double m20 = r.z, m21 = u.z, m22 = f.z;
  double trace = m00 + m11 + m22;
  double qw, qx, qy, qz;
  // Each branch takes the root for a component that is safely away from zero, because s is four
  // times that component and divides the others. A half turn about Y has trace -1, where the first
  // formula would divide by zero; the m11 branch gets s = 4 and qy = 1.
  if (trace > 0) {
    double s = std::sqrt(trace + 1.0) * 2;
    qw = 0.25 * s; qx = (m21 - m12) / s; qy = (m02 - m20) / s; qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
    qw = (m21 - m12) / s; qx = 0.25 * s; qy = (m01 + m10) / s; qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
    qw = (m02 - m20) / s; qx = (m01 + m10) / s; qy = 0.25 * s; qz = (m12 + m21) / s;
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
    qw = (m10 - m01) / s; qx = (m02 + m20) / s; qy = (m12 + m21) / s; qz = 0.25 * s;
  }
  return Quaternion{static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                    static_cast<float>(qw)}.normalized();
}

float dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  Quaternion b = bIn;
  double cosom = dot(a, b);
  // q and -q are the same rotation, so flipping one end keeps the blend from going the long way
  // round.
  if (cosom < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosom = -cosom;
  }
  double k0, k1;
  // For rotations less than about 3.6 degrees apart, sin(omega) nears zero and rounding may lift
  // the dot product above 1, so plain linear weights are used and the final normalisation restores
  // the length.
  if (cosom > 0.9995) {
    k0 = 1.0 - t;
    k1 = t;
  } else {
    double omega = std::acos(cosom);
    double so = std::sin(omega);
    k0 = std::sin((1.0 - t) * omega) / so;
    k1 = std::sin(t * omega) / so;
  }
  return Quaternion{static_cast<float>(a.x * k0 + b.x * k1), static_cast<float>(a.y * k0 + b.y * k1),
                    static_cast<float>(a.z * k0 + b.z * k1), static_cast<float>(a.w * k0 + b.w * k1)}
      .normalized();
}

float angleBetween(const Quaternion& a, const Quaternion& b) {
  // The dot product is the cosine of half the angle, hence the doubling below: 0.7071 gives 90
  // degrees. The absolute value treats q and -q as equal, limiting results to 180, and the min
  // keeps acos in its domain.
  double d = std::min(1.0, std::abs(static_cast<double>(dot(a.normalized(), b.normalized()))));
  return static_cast<float>(2.0 * std::acos(d) * kRadToDeg);
}

}  // namespace engine
