#include "platform/render/HiddenSurfaces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

/// Closer to a plane than this counts as on it: no cut is made for less.
constexpr float kOnPlane = 1e-5f;
/// A solid filed under more ground cells than this is left out (nothing of that size stands in
/// one patch of scenery).
constexpr long kMostCells = 4096;
/// Triangles that follow one another in a mesh (those of one renderer, mostly) look up the solids
/// near them together, up to this many and this far across (metres).
constexpr std::size_t kChunkTriangles = 16;
constexpr float kChunkSize = 8.0f;

struct Face {
  std::array<Vector3, 3> points;  // three corners, in the shape's unit space
};

constexpr float h = 0.5f;
// The faces of the shapes as MeshBuilder makes them (three corners each), and their corners.
constexpr std::array<Face, 6> kBoxFaces{{
    {{Vector3{-h, -h, -h}, Vector3{h, -h, -h}, Vector3{h, h, -h}}},
    {{Vector3{-h, -h, h}, Vector3{h, -h, h}, Vector3{h, h, h}}},
    {{Vector3{-h, -h, -h}, Vector3{-h, h, -h}, Vector3{-h, h, h}}},
    {{Vector3{h, -h, -h}, Vector3{h, h, -h}, Vector3{h, h, h}}},
    {{Vector3{-h, -h, -h}, Vector3{h, -h, -h}, Vector3{h, -h, h}}},
    {{Vector3{-h, h, -h}, Vector3{h, h, -h}, Vector3{h, h, h}}},
}};
constexpr std::array<Face, 5> kWedgeFaces{{
    {{Vector3{-h, -h, -h}, Vector3{h, -h, -h}, Vector3{h, -h, h}}},  // bottom
    {{Vector3{-h, -h, h}, Vector3{h, -h, h}, Vector3{h, h, h}}},     // back
    {{Vector3{-h, -h, -h}, Vector3{h, -h, -h}, Vector3{h, h, h}}},   // slope
    {{Vector3{-h, -h, -h}, Vector3{-h, -h, h}, Vector3{-h, h, h}}},  // ends
    {{Vector3{h, -h, -h}, Vector3{h, -h, h}, Vector3{h, h, h}}},
}};
constexpr std::array<Vector3, 8> kBoxCorners{{{-h, -h, -h}, {h, -h, -h}, {-h, h, -h}, {h, h, -h},
                                               {-h, -h, h}, {h, -h, h}, {-h, h, h}, {h, h, h}}};
constexpr std::array<Vector3, 6> kWedgeCorners{{{-h, -h, -h}, {h, -h, -h}, {-h, -h, h}, {h, -h, h}, {-h, h, h}, {h, h, h}}};

MeshVertex between(const MeshVertex& a, const MeshVertex& b, float t) {
  MeshVertex v = a;
  v.position = lerp(a.position, b.position, t);
  v.normal = lerp(a.normal, b.normal, t);
  v.u = a.u + (b.u - a.u) * t;
  v.v = a.v + (b.v - a.v) * t;
  return v;
}

/// Twice the area of a polygon, squared (zero for a sliver with no width).
template <class Polygon>
float areaSquared(const Polygon& p) {
  Vector3 sum;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) sum += cross(p[i].position - p[0].position, p[i + 1].position - p[0].position);
  return sum.lengthSquared();
}

constexpr float kLeastAreaSquared = 1e-12f;

/// The world axis (0 x, 1 y, 2 z) a unit vector runs along either way, or -1.
int axisOf(const Vector3& n) {
  constexpr float kSquare = 1.0f - 1e-6f;
  if (std::abs(n.x) > kSquare) return 0;
  if (std::abs(n.y) > kSquare) return 1;
  if (std::abs(n.z) > kSquare) return 2;
  return -1;
}

float along(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

/// A parallelogram (as quadOf gives) whose corners are square.
template <class Polygon>
bool isRectangle(const Polygon& q) {
  Vector3 e1 = q[1].position - q[0].position, e2 = q[3].position - q[0].position;
  return std::abs(dot(e1, e2)) <= 1e-4f * e1.length() * e2.length() && e1.lengthSquared() > 1e-8f && e2.lengthSquared() > 1e-8f;
}

template <class Polygon>
std::size_t trianglesOf(const std::vector<Polygon>& pieces) {
  std::size_t sum = 0;
  for (const auto& p : pieces) sum += p.size() - 2;
  return sum;
}

/// The part of convex `p` where `value` (linear over space) is at least zero.
template <class Polygon, class Value>
Polygon keepWhere(const Polygon& p, Value&& value) {
  Polygon out;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const MeshVertex& a = p[i];
    const MeshVertex& b = p[(i + 1) % p.size()];
    float va = value(a.position), vb = value(b.position);
    if (va >= 0) out.push_back(a);
    if ((va > 0 && vb < 0) || (va < 0 && vb > 0)) out.push_back(between(a, b, va / (va - vb)));
  }
  return out;
}

}  // namespace

void HiddenSurfaces::Box::add(const Vector3& p) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

bool HiddenSurfaces::Box::meets(const Box& o) const {
  return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y && lo.z <= o.hi.z && hi.z >= o.lo.z;
}

bool HiddenSurfaces::Box::holds(const Box& o) const {
  return lo.x <= o.lo.x && hi.x >= o.hi.x && lo.y <= o.lo.y && hi.y >= o.hi.y && lo.z <= o.lo.z && hi.z >= o.hi.z;
}

void HiddenSurfaces::addRenderer(const MeshRenderer& renderer, const Matrix4& world) {
  if (renderer.parts.empty()) {
    if (!renderer.materialFor(0).seeThrough()) addSolid(renderer.shape, world);
    return;
  }
  for (const MeshPart& part : renderer.parts) {
    if (renderer.materialFor(part.material).seeThrough()) continue;
    addSolid(part.shape, world * Matrix4::trs(part.position, Quaternion::euler(part.rotation), part.scale));
  }
}

bool HiddenSurfaces::hasCovers(const MeshRenderer& renderer) {
  if (renderer.parts.empty()) return renderer.shape == MeshShape::Plane && !renderer.materialFor(0).seeThrough();
  return std::any_of(renderer.parts.begin(), renderer.parts.end(), [&](const MeshPart& part) {
    return part.shape == MeshShape::Plane && !renderer.materialFor(part.material).seeThrough();
  });
}

void HiddenSurfaces::addCovers(const MeshRenderer& renderer, const Matrix4& world) {
  if (renderer.parts.empty()) {
    if (hasCovers(renderer)) addCover(world);
    return;
  }
  for (const MeshPart& part : renderer.parts) {
    if (part.shape != MeshShape::Plane || renderer.materialFor(part.material).seeThrough()) continue;
    addCover(world * Matrix4::trs(part.position, Quaternion::euler(part.rotation), part.scale));
  }
}

void HiddenSurfaces::addCover(const Matrix4& m) {
  // The plane's normal as the mesh builder gives it (through the inverse transpose).
  Matrix4 inverse = m.inverse();
  Vector3 n = Vector3{inverse.at(1, 0), inverse.at(1, 1), inverse.at(1, 2)}.normalized();
  if (!(n.y > 1.0f - 1e-6f)) return;  // not facing up (or not a number)
  Box box;
  for (float x : {-0.5f, 0.5f}) {
    for (float z : {-0.5f, 0.5f}) box.add(m.transformPoint({x, 0, z}));
  }
  const float top = box.hi.y;
  if (box.hi.y - box.lo.y > kOnPlane) return;  // tilted
  // Square to the world's axes: its corners' box is the plane itself, area for area.
  Vector3 e1 = m.transformDirection({1, 0, 0}), e2 = m.transformDirection({0, 0, 1});
  if (axisOf(e1.normalized()) < 0 || axisOf(e2.normalized()) < 0) return;
  if (box.hi.x - box.lo.x <= 2 * kInset || box.hi.z - box.lo.z <= 2 * kInset) return;
  Solid s;
  s.square = true;
  s.cover = true;
  s.top = top;
  s.inner = {{box.lo.x + kInset, top - kCoverGap, box.lo.z + kInset}, {box.hi.x - kInset, top - kInset, box.hi.z - kInset}};
  box.lo.y = top - kCoverGap;
  file(s, box);
}

void HiddenSurfaces::file(const Solid& s, const Box& box) {
  auto cell = [](float v) { return static_cast<long>(std::floor(v / kCell)); };
  long x0 = cell(box.lo.x), x1 = cell(box.hi.x), z0 = cell(box.lo.z), z1 = cell(box.hi.z);
  if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMostCells) return;
  auto index = static_cast<uint32_t>(solids_.size());
  solids_.push_back(s);
  boxes_.push_back(box);
  for (long x = x0; x <= x1; ++x) {
    for (long z = z0; z <= z1; ++z) cells_[cellKey(x, z)].push_back(index);
  }
}

void HiddenSurfaces::addSolid(MeshShape shape, const Matrix4& m) {
  const Face* faces = nullptr;
  std::size_t faceCount = 0;
  const Vector3* corners = nullptr;
  std::size_t cornerCount = 0;
  if (shape == MeshShape::Box) {
    faces = kBoxFaces.data(), faceCount = kBoxFaces.size();
    corners = kBoxCorners.data(), cornerCount = kBoxCorners.size();
  } else if (shape == MeshShape::Wedge) {
    faces = kWedgeFaces.data(), faceCount = kWedgeFaces.size();
    corners = kWedgeCorners.data(), cornerCount = kWedgeCorners.size();
  } else {
    return;
  }
  if (!(std::abs(m.determinant3()) > 1e-6f)) return;  // flat (or not a number): it hides nothing
  Box box;
  Vector3 centre;
  for (std::size_t i = 0; i < cornerCount; ++i) {
    Vector3 c = m.transformPoint(corners[i]);
    centre += c;
    box.add(c);
  }
  centre = centre / static_cast<float>(cornerCount);
  Solid s;
  for (std::size_t i = 0; i < faceCount; ++i) {
    Vector3 a = m.transformPoint(faces[i].points[0]);
    Vector3 n = cross(m.transformPoint(faces[i].points[1]) - a, m.transformPoint(faces[i].points[2]) - a).normalized();
    if (n.lengthSquared() < 0.5f) return;
    if (dot(n, a - centre) < 0) n = -n;  // outward, whatever the matrix mirrors
    s.planes[s.count++] = {n, dot(n, a) - kInset};
  }
  s.square = shape == MeshShape::Box;
  for (int i = 0; i < s.count; ++i) s.square = s.square && axisOf(s.planes[i].normal) >= 0;
  if (s.square) s.inner = {box.lo + Vector3{kInset, kInset, kInset}, box.hi - Vector3{kInset, kInset, kInset}};
  file(s, box);
}

bool HiddenSurfaces::cut(const Polygon& piece, bool flat, const Solid& solid, std::vector<Polygon>& out, float& removed) {
  // Wholly outside one face's plane: untouched (a face of the solid itself always is).
  bool inside = true;
  for (int i = 0; i < solid.count; ++i) {
    float least = 1e30f, most = -1e30f;
    for (const MeshVertex& v : piece) {
      float d = solid.planes[i].distance(v.position);
      least = std::min(least, d), most = std::max(most, d);
    }
    if (least >= -kOnPlane) return false;
    inside = inside && most <= 0;
  }
  if (inside) {  // all of it hidden
    removed += std::sqrt(areaSquared(piece)) * 0.5f;
    return true;
  }
  // Each face's cut adds at most one corner to what goes on to the next.
  if (!flat || piece.size() + static_cast<std::size_t>(solid.count) > Polygon::kMostCorners) return false;
  // The outside of each face in turn is kept (reaching kOverlap over the cut), the rest goes on
  // to the next face; what is left after the last is inside.
  Polygon rest = piece;
  for (int i = 0; i < solid.count; ++i) {
    const Plane& plane = solid.planes[i];
    float least = 1e30f, most = -1e30f;
    for (const MeshVertex& v : rest) {
      float d = plane.distance(v.position);
      least = std::min(least, d), most = std::max(most, d);
    }
    if (most <= kOnPlane) continue;
    if (least >= -kOnPlane) {
      out.push_back(std::move(rest));
      return true;
    }
    Polygon outside = keepWhere(rest, [&](const Vector3& p) { return plane.distance(p) + kOverlap; });
    if (outside.size() >= 3 && areaSquared(outside) > kLeastAreaSquared) out.push_back(std::move(outside));
    rest = keepWhere(rest, [&](const Vector3& p) { return -plane.distance(p); });
    if (rest.size() < 3) return true;
  }
  removed += std::sqrt(areaSquared(rest)) * 0.5f;
  return true;
}

bool HiddenSurfaces::carveRectangle(const Polygon& quad, const std::vector<uint32_t>& near, std::vector<uint32_t>& others,
                                    std::vector<Polygon>& out, float& removed) const {
  // The rectangle's own frame: s along its first edge, t along its last.
  const MeshVertex& a = quad[0];
  Vector3 e1 = quad[1].position - a.position, e2 = quad[3].position - a.position;
  float lengthS = e1.length(), lengthT = e2.length();
  Vector3 u = e1 / lengthS, v = e2 / lengthT, n = cross(e1, e2).normalized();
  auto parallel = [](const Vector3& x, const Vector3& axis) { return std::abs(std::abs(dot(x, axis)) - 1.0f) < 1e-5f; };
  struct Rect {
    float s0, s1, t0, t1;
    float reach = -1;  // a cover's height over the rectangle (its skirts'), or below zero
    uint32_t solid = 0;
    std::array<bool, 4> skirts{};  // at s0, s1, t0, t1: where a cover's edge runs over it
    bool zoned = false;            // a cover with zones, where it cuts nothing (below)
  };
  std::vector<Rect> rects;
  // Where another cover lies between the rectangle and a cover, under that cover's edges: there
  // the cover cuts nothing and has no skirt (see coversBetween). By the cover's solid.
  struct Zone {
    float o0, o1, p0, p1;  // where a glance may land on the other: no skirt (s, then t)
    float s0, s1, t0, t1;  // where one may land that came in there: nothing cut
    uint32_t solid;
  };
  std::vector<Zone> zones;
  std::vector<Box> between;
  // Square to the world too, it is cut by square solids straight from their boxes.
  const int axisS = axisOf(u), axisT = axisOf(v), axisN = axisOf(n);
  const bool square = axisS >= 0 && axisT >= 0 && axisN >= 0;
  // Facing up: by its normal, or, unlit (no normal), by its winding (the mesh builder turns every
  // triangle's corners about its front's normal).
  const bool upward = square && axisN == 1 &&
                      (a.normal == Vector3{} ? dot(cross(e1, e2), Vector3{0, 1, 0}) > 0 : a.normal.y > 1.0f - 1e-6f);
  // A world box's extent along `axis`, in the rectangle's own frame along `dir` (u or v).
  auto span = [&](const Box& box, int axis, const Vector3& dir, float& from, float& to) {
    float lo = along(box.lo, axis) - along(a.position, axis), hi = along(box.hi, axis) - along(a.position, axis);
    if (along(dir, axis) > 0) from = lo, to = hi;
    else from = -hi, to = -lo;
  };
  for (uint32_t i : near) {
    const Solid& solid = solids_[i];
    if (solid.cover && !upward) continue;  // a cover hides upward faces only
    Rect r{-1e30f, 1e30f, -1e30f, 1e30f};
    r.solid = i;
    if (solid.cover) r.reach = solid.top - a.position.y;
    bool aligned = true, crosses = true;
    if (square && solid.square) {
      float at = along(a.position, axisN);
      crosses = along(solid.inner.lo, axisN) < at - kOnPlane && at + kOnPlane < along(solid.inner.hi, axisN);
      span(solid.inner, axisS, u, r.s0, r.s1);
      span(solid.inner, axisT, v, r.t0, r.t1);
    }
    for (int k = 0; k < solid.count && aligned && !(square && solid.square); ++k) {
      const Plane& plane = solid.planes[k];
      float at = plane.distance(a.position);
      if (parallel(plane.normal, n)) {
        crosses = crosses && at < -kOnPlane;  // the rectangle's plane lies inside this face's
      } else if (parallel(plane.normal, u)) {
        float du = dot(plane.normal, u), limit = -at / du;
        if (du > 0) r.s1 = std::min(r.s1, limit);
        else r.s0 = std::max(r.s0, limit);
      } else if (parallel(plane.normal, v)) {
        float dv = dot(plane.normal, v), limit = -at / dv;
        if (dv > 0) r.t1 = std::min(r.t1, limit);
        else r.t0 = std::max(r.t0, limit);
      } else {
        aligned = false;
      }
    }
    if (!aligned) {
      others.push_back(i);
      continue;
    }
    Rect cut{std::max(r.s0, 0.0f), std::min(r.s1, lengthS), std::max(r.t0, 0.0f), std::min(r.t1, lengthT), r.reach, i};
    if (solid.cover && crosses) {
      between.clear();
      coversBetween(i, a.position.y, between);
      const float reach = r.reach / kGlance;
      for (const Box& b : between) {
        Zone z{};
        z.solid = i;
        span(b, axisS, u, z.o0, z.o1);
        span(b, axisT, v, z.p0, z.p1);
        z.o0 -= reach, z.o1 += reach, z.p0 -= reach, z.p1 += reach;
        z.s0 = z.o0 - reach, z.s1 = z.o1 + reach, z.t0 = z.p0 - reach, z.t1 = z.p1 + reach;
        zones.push_back(z);
        cut.zoned = true;
      }
    }
    if (solid.cover) {
      // Where the cover reaches past the rectangle's edge, the rectangle ends under it, and a
      // glance in under the cover's edge may pass over that end to what lies beyond: the cut
      // stops as far short of it as such a glance reaches, and needs no skirt there.
      const float margin = r.reach / kGlance;
      cut.skirts = {r.s0 > kOnPlane, r.s1 < lengthS - kOnPlane, r.t0 > kOnPlane, r.t1 < lengthT - kOnPlane};
      if (!cut.skirts[0]) cut.s0 = margin;
      if (!cut.skirts[1]) cut.s1 = lengthS - margin;
      if (!cut.skirts[2]) cut.t0 = margin;
      if (!cut.skirts[3]) cut.t1 = lengthT - margin;
    }
    r = cut;
    if (crosses && r.s1 - r.s0 > kOnPlane && r.t1 - r.t0 > kOnPlane) rects.push_back(r);
  }
  if (rects.empty()) return false;
  // Only the rectangles no other holds matter; one that holds the whole hides it all.
  std::sort(rects.begin(), rects.end(), [](const Rect& x, const Rect& y) {
    return (x.s1 - x.s0) * (x.t1 - x.t0) > (y.s1 - y.s0) * (y.t1 - y.t0);
  });
  std::size_t kept = 0;
  for (const Rect& r : rects) {
    bool held = false;
    for (std::size_t k = 0; k < kept && !held; ++k) {
      const Rect& o = rects[k];
      held = !o.zoned && o.s0 <= r.s0 && o.s1 >= r.s1 && o.t0 <= r.t0 && o.t1 >= r.t1;
    }
    if (!held) rects[kept++] = r;
  }
  rects.resize(kept);
  const Rect& biggest = rects.front();
  if (!biggest.zoned && biggest.s0 <= kOnPlane && biggest.t0 <= kOnPlane && biggest.s1 >= lengthS - kOnPlane && biggest.t1 >= lengthT - kOnPlane) {
    removed = lengthS * lengthT;
    return true;
  }
  // A grid on every edge of what is hidden: each of its cells is hidden whole or not at all.
  std::vector<float> ss{0, lengthS}, ts{0, lengthT};
  for (const Rect& r : rects) ss.insert(ss.end(), {r.s0, r.s1}), ts.insert(ts.end(), {r.t0, r.t1});
  for (const Zone& z : zones) {
    ss.insert(ss.end(), {std::clamp(z.s0, 0.0f, lengthS), std::clamp(z.s1, 0.0f, lengthS)});
    ts.insert(ts.end(), {std::clamp(z.t0, 0.0f, lengthT), std::clamp(z.t1, 0.0f, lengthT)});
  }
  auto unique = [](std::vector<float>& xs) {
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](float x, float y) { return y - x <= kOnPlane; }), xs.end());
  };
  unique(ss), unique(ts);
  const std::size_t across = ss.size() - 1, down = ts.size() - 1;
  auto indexOf = [](const std::vector<float>& xs, float x) {
    return static_cast<std::size_t>(std::lower_bound(xs.begin(), xs.end(), x - kOnPlane) - xs.begin());
  };
  // Each rectangle counts at its corners; running sums give how many hide each cell. One with
  // zones marks its cells itself, those outside its zones.
  std::vector<int> count((across + 1) * (down + 1), 0);
  for (const Rect& r : rects) {
    if (r.zoned) continue;
    std::size_t i0 = indexOf(ss, r.s0), i1 = indexOf(ss, r.s1), j0 = indexOf(ts, r.t0), j1 = indexOf(ts, r.t1);
    count[j0 * (across + 1) + i0] += 1, count[j0 * (across + 1) + i1] -= 1;
    count[j1 * (across + 1) + i0] -= 1, count[j1 * (across + 1) + i1] += 1;
  }
  std::vector<char> taken(across * down, 0);
  for (std::size_t j = 0; j < down; ++j) {
    for (std::size_t i = 0; i < across; ++i) {
      int& c = count[j * (across + 1) + i];
      if (i > 0) c += count[j * (across + 1) + i - 1];
      if (j > 0) c += count[(j - 1) * (across + 1) + i];
      if (i > 0 && j > 0) c -= count[(j - 1) * (across + 1) + i - 1];
      taken[j * across + i] = c > 0;
    }
  }
  for (const Rect& r : rects) {
    if (!r.zoned) continue;
    for (std::size_t j = indexOf(ts, r.t0); j < indexOf(ts, r.t1); ++j) {
      for (std::size_t i = indexOf(ss, r.s0); i < indexOf(ss, r.s1); ++i) {
        float cs = (ss[i] + ss[i + 1]) * 0.5f, ct = (ts[j] + ts[j + 1]) * 0.5f;
        bool inZone = std::any_of(zones.begin(), zones.end(), [&](const Zone& z) {
          return z.solid == r.solid && z.s0 < cs && cs < z.s1 && z.t0 < ct && ct < z.t1;
        });
        if (!inZone) taken[j * across + i] = 1;
      }
    }
  }
  for (std::size_t j = 0; j < down; ++j) {
    for (std::size_t i = 0; i < across; ++i) {
      if (taken[j * across + i]) removed += (ss[i + 1] - ss[i]) * (ts[j + 1] - ts[j]);
    }
  }
  // What shows, in as few rectangles as rows and columns allow; each reaches kOverlap over its
  // neighbours (never past the rectangle's own edges).
  auto at = [&](float s, float t) {
    MeshVertex out = a;
    float fs = s / lengthS, ft = t / lengthT;
    out.position = a.position + e1 * fs + e2 * ft;
    out.u = a.u + (quad[1].u - a.u) * fs + (quad[3].u - a.u) * ft;
    out.v = a.v + (quad[1].v - a.v) * fs + (quad[3].v - a.v) * ft;
    return out;
  };
  for (std::size_t j = 0; j < down; ++j) {
    for (std::size_t i = 0; i < across; ++i) {
      if (taken[j * across + i]) continue;
      std::size_t i2 = i;
      while (i2 + 1 < across && !taken[j * across + i2 + 1]) ++i2;
      std::size_t j2 = j;
      auto rowFree = [&](std::size_t row) {
        for (std::size_t k = i; k <= i2; ++k) {
          if (taken[row * across + k]) return false;
        }
        return true;
      };
      while (j2 + 1 < down && rowFree(j2 + 1)) ++j2;
      for (std::size_t row = j; row <= j2; ++row) std::fill_n(taken.begin() + static_cast<std::ptrdiff_t>(row * across + i), i2 - i + 1, 1);
      float s0 = ss[i], s1 = ss[i2 + 1], t0 = ts[j], t1 = ts[j2 + 1];
      if (s0 > 0) s0 = std::max(0.0f, s0 - kOverlap);
      if (s1 < lengthS) s1 = std::min(lengthS, s1 + kOverlap);
      if (t0 > 0) t0 = std::max(0.0f, t0 - kOverlap);
      if (t1 < lengthT) t1 = std::min(lengthT, t1 + kOverlap);
      out.push_back({at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)});
    }
  }
  // A skirt where a cover's edge runs over the rectangle, from it up to the cover, facing out of
  // the cut, but not in the cover's zones: elsewhere nothing lies between the two, so it rises
  // through nothing (where a higher cover lies over it, it is only out of sight).
  const float winding = dot(cross(e1, e2), Vector3{0, 1, 0}) > 0 ? 1.0f : -1.0f;  // the turn that faces up
  std::vector<std::pair<float, float>> held;
  auto skirts = [&](const Rect& r, bool alongS, float at0, float from, float to, const Vector3& outward) {
    auto emit = [&](float x0, float x1) {
      if (x1 - x0 <= kOnPlane) return;
      MeshVertex p0 = alongS ? at(x0, at0) : at(at0, x0), p1 = alongS ? at(x1, at0) : at(at0, x1);
      MeshVertex q0 = p0, q1 = p1;
      q0.position.y += r.reach;
      q1.position.y += r.reach;
      if (dot(cross(p1.position - p0.position, q1.position - p0.position), outward) * winding > 0) {
        out.push_back({p0, p1, q1, q0});
      } else {
        out.push_back({p0, q0, q1, p1});
      }
    };
    held.clear();
    for (const Zone& z : zones) {
      float a0 = alongS ? z.p0 : z.o0, a1 = alongS ? z.p1 : z.o1;  // across the edge
      if (z.solid == r.solid && a0 <= at0 && at0 <= a1) held.emplace_back(alongS ? z.o0 : z.p0, alongS ? z.o1 : z.p1);
    }
    std::sort(held.begin(), held.end());
    float x = from;
    for (const auto& [h0, h1] : held) {
      if (h0 > x) emit(x, std::min(h0, to));
      x = std::max(x, h1);
      if (x >= to) return;
    }
    emit(x, to);
  };
  for (const Rect& r : rects) {
    if (r.skirts[0]) skirts(r, false, r.s0, r.t0, r.t1, -u);
    if (r.skirts[1]) skirts(r, false, r.s1, r.t0, r.t1, u);
    if (r.skirts[2]) skirts(r, true, r.t0, r.s0, r.s1, -v);
    if (r.skirts[3]) skirts(r, true, r.t1, r.s0, r.s1, v);
  }
  return true;
}

void HiddenSurfaces::coversBetween(uint32_t cover, float floor, std::vector<Box>& zones) const {
  // What matters is a cover under this one's edges, or as far in from them as a glance in under
  // them reaches before it comes down to the floor: one beside it, or deep under it, is passed over
  // by no such glance. Its zone is where the two meet.
  const Solid& c = solids_[cover];
  const float reach = (c.top - floor) / kGlance;
  const Box outer{{c.inner.lo.x - kInset, floor, c.inner.lo.z - kInset}, {c.inner.hi.x + kInset, c.top, c.inner.hi.z + kInset}};
  const Box deep{{outer.lo.x + reach, floor, outer.lo.z + reach}, {outer.hi.x - reach, c.top, outer.hi.z - reach}};
  std::size_t first = zones.size();
  forEachFiled(outer, [&](uint32_t i) {
    const Solid& o = solids_[i];
    if (i == cover || !o.cover || o.top <= floor + kOnPlane || o.top >= c.top - kOnPlane) return true;
    const Box& b = boxes_[i];
    bool beside = b.hi.x <= outer.lo.x || b.lo.x >= outer.hi.x || b.hi.z <= outer.lo.z || b.lo.z >= outer.hi.z;
    bool under = b.lo.x >= deep.lo.x && b.hi.x <= deep.hi.x && b.lo.z >= deep.lo.z && b.hi.z <= deep.hi.z;
    if (beside || under) return true;
    Box z{{std::max(b.lo.x, outer.lo.x), floor, std::max(b.lo.z, outer.lo.z)},
          {std::min(b.hi.x, outer.hi.x), c.top, std::min(b.hi.z, outer.hi.z)}};
    // A cover filed under several cells is met once for each.
    for (std::size_t k = first; k < zones.size(); ++k) {
      if (zones[k].holds(z)) return true;
    }
    zones.push_back(z);
    return true;
  });
}

bool HiddenSurfaces::carvePolygon(const Polygon& poly, const std::vector<uint32_t>& near, float areaPerTriangle,
                                  std::vector<Polygon>& pieces) const {
  bool flat = true;
  for (const MeshVertex& v : poly) flat = flat && v.normal == poly[0].normal;
  pieces.assign(1, poly);
  std::size_t triangles = trianglesOf(pieces);
  bool changed = false;
  std::vector<Polygon> next;
  // A cut is taken when it adds no triangles or takes out enough for those it adds.
  auto take = [&](float removed) {
    std::size_t nextTriangles = trianglesOf(next);
    if (nextTriangles > triangles && removed < areaPerTriangle * static_cast<float>(nextTriangles - triangles)) return;
    pieces.swap(next);
    triangles = nextTriangles;
    changed = true;
  };
  // A rectangle is cut at once by the solids that stand square to it, then by the others.
  std::vector<uint32_t> others;
  if (flat && poly.size() == 4 && isRectangle(poly)) {
    float removed = 0;
    if (carveRectangle(poly, near, others, next, removed)) take(removed);
  } else {
    for (uint32_t i : near) {
      if (!solids_[i].cover) others.push_back(i);  // a cover cuts only rectangles square to it
    }
  }
  for (uint32_t i : others) {
    if (pieces.empty()) break;
    next.clear();
    bool cutHere = false;
    float removed = 0;
    for (const Polygon& p : pieces) {
      Box box;
      for (const MeshVertex& c : p) box.add(c.position);
      if (box.meets(boxes_[i]) && cut(p, flat, solids_[i], next, removed)) {
        cutHere = true;
      } else {
        next.push_back(p);
      }
    }
    if (cutHere) take(removed);
  }
  return changed;
}

void HiddenSurfaces::carve(MeshData& mesh, float areaPerTriangle) const {
  if (solids_.empty()) return;
  const std::vector<uint32_t> in = std::move(mesh.indices);
  std::vector<uint32_t>& out = mesh.indices;
  out.clear();
  out.reserve(in.size());
  bool anyChanged = false;
  // The solids near a run of triangles, found once for the run.
  Box chunk;
  std::vector<uint32_t> candidates, near;
  std::vector<uint32_t> seen(solids_.size(), 0);
  uint32_t stamp = 0;
  auto gather = [&](std::size_t from, const Box& first) {
    chunk = first;
    for (std::size_t k = from; k + 2 < in.size() && k < from + 3 * kChunkTriangles; k += 3) {
      Box grown = chunk;
      for (std::size_t c = 0; c < 3; ++c) grown.add(mesh.vertices[in[k + c]].position);
      if (grown.hi.x - grown.lo.x > kChunkSize || grown.hi.z - grown.lo.z > kChunkSize) break;
      chunk = grown;
    }
    ++stamp;
    candidates.clear();
    forEachFiled(chunk, [&](uint32_t i) {
      if (seen[i] != stamp && boxes_[i].meets(chunk)) candidates.push_back(i);
      seen[i] = stamp;
      return true;
    });
    std::sort(candidates.begin(), candidates.end());  // in the order they were added
  };
  std::vector<Polygon> pieces;
  for (std::size_t t = 0; t + 2 < in.size();) {
    // A flat quad (two triangles of a parallelogram, as every box face is) is cut as one.
    std::size_t used = 3;
    Polygon poly = {mesh.vertices[in[t]], mesh.vertices[in[t + 1]], mesh.vertices[in[t + 2]]};
    if (t + 5 < in.size()) {
      if (auto quad = quadOf(mesh, in, t)) {
        poly = std::move(*quad);
        used = 6;
      }
    }
    Box box;
    for (const MeshVertex& v : poly) box.add(v.position);
    if (!chunk.holds(box)) gather(t + used, box);
    near.clear();
    for (uint32_t i : candidates) {
      if (boxes_[i].meets(box)) near.push_back(i);
    }
    if (near.empty() || !carvePolygon(poly, near, areaPerTriangle, pieces)) {
      out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(t), in.begin() + static_cast<std::ptrdiff_t>(t + used));
      t += used;
      continue;
    }
    t += used;
    anyChanged = true;
    for (const Polygon& p : pieces) {
      auto first = static_cast<uint32_t>(mesh.vertices.size());
      mesh.vertices.insert(mesh.vertices.end(), p.begin(), p.end());
      for (uint32_t k = 1; k + 1 < p.size(); ++k) {
        Vector3 face = cross(p[k].position - p[0].position, p[k + 1].position - p[0].position);
        if (face.lengthSquared() > kLeastAreaSquared) out.insert(out.end(), {first, first + k, first + k + 1});
      }
    }
  }
  if (!anyChanged) return;
  // Only the vertices still used are kept, in the order they are first used.
  std::vector<uint32_t> remap(mesh.vertices.size(), UINT32_MAX);
  std::vector<MeshVertex> vertices;
  vertices.reserve(mesh.vertices.size());
  for (uint32_t& i : out) {
    if (remap[i] == UINT32_MAX) {
      remap[i] = static_cast<uint32_t>(vertices.size());
      vertices.push_back(mesh.vertices[i]);
    }
    i = remap[i];
  }
  mesh.vertices = std::move(vertices);
}

std::optional<HiddenSurfaces::Polygon> HiddenSurfaces::quadOf(const MeshData& mesh, const std::vector<uint32_t>& indices,
                                                             std::size_t t) {
  const uint32_t* first = &indices[t];
  const uint32_t* second = &indices[t + 3];
  // The second triangle runs along one edge of the first the other way round.
  for (int k = 0; k < 3; ++k) {
    uint32_t from = first[k], to = first[(k + 1) % 3];
    for (int m = 0; m < 3; ++m) {
      if (second[m] != to || second[(m + 1) % 3] != from) continue;
      const MeshVertex& a = mesh.vertices[to];
      const MeshVertex& b = mesh.vertices[first[(k + 2) % 3]];
      const MeshVertex& c = mesh.vertices[from];
      const MeshVertex& d = mesh.vertices[second[(m + 2) % 3]];
      // A parallelogram whose texture coordinates run evenly over it, so that cutting it as one
      // polygon places them as the two triangles did; one normal and one colour throughout.
      auto close = [](float x, float y) { return std::abs(x - y) <= 1e-5f * (1.0f + std::abs(x) + std::abs(y)); };
      Vector3 pa = a.position + c.position, pb = b.position + d.position;
      if (!close(pa.x, pb.x) || !close(pa.y, pb.y) || !close(pa.z, pb.z)) return std::nullopt;
      if (!close(a.u + c.u, b.u + d.u) || !close(a.v + c.v, b.v + d.v)) return std::nullopt;
      if (!(a.normal == b.normal && b.normal == c.normal && c.normal == d.normal)) return std::nullopt;
      if (a.rgba != b.rgba || b.rgba != c.rgba || c.rgba != d.rgba) return std::nullopt;
      return Polygon{a, b, c, d};
    }
  }
  return std::nullopt;
}

}  // namespace engine
