// Cutting what lies inside solids out of baked scenery: what shows from outside must stay covered
// to the last sample point (no cracks), what lies deep inside must go, and what is kept must draw
// as before (same normals, colours and texture coordinates).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/HiddenSurfaces.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

using namespace engine;

namespace {

struct Placed {
  MeshShape shape;
  Matrix4 m;
};

Matrix4 place(Vector3 at, Vector3 size, Vector3 euler = {}) { return Matrix4::trs(at, Quaternion::euler(euler), size); }

/// Whether `p` lies in the triangle (a, b, c) of a plane it lies on, within a hair.
bool inTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 n = cross(b - a, c - a);
  if (n.lengthSquared() < 1e-14f) return false;
  if (std::abs(dot(p - a, n.normalized())) > 1e-3f) return false;
  const float slack = -1e-5f * n.length();
  return dot(cross(b - a, p - a), n) >= slack && dot(cross(c - b, p - b), n) >= slack && dot(cross(a - c, p - c), n) >= slack;
}

bool covered(const MeshData& mesh, const Vector3& p) {
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    if (inTriangle(p, mesh.vertices[mesh.indices[i]].position, mesh.vertices[mesh.indices[i + 1]].position,
                   mesh.vertices[mesh.indices[i + 2]].position)) {
      return true;
    }
  }
  return false;
}

/// How deep `p` lies inside the unit shape placed by `m` (negative outside), measured along the
/// shape's own faces in world metres; only boxes and wedges.
float depthInside(const Placed& s, const Vector3& p) {
  Vector3 q = s.m.inverse().transformPoint(p);
  // A face square to a local axis is that axis's length per local unit away (the matrices are
  // translation, rotation and scale).
  float sx = s.m.transformDirection({1, 0, 0}).length(), sy = s.m.transformDirection({0, 1, 0}).length(),
        sz = s.m.transformDirection({0, 0, 1}).length();
  if (s.shape == MeshShape::Box) return std::min({(0.5f - std::abs(q.x)) * sx, (0.5f - std::abs(q.y)) * sy, (0.5f - std::abs(q.z)) * sz});
  // A wedge: its ends, bottom and back, and the slope from the bottom front edge to the top back one.
  Vector3 from = s.m.transformPoint({0, -0.5f, -0.5f});
  Vector3 n = cross(s.m.transformPoint({0, 0.5f, 0.5f}) - from, s.m.transformDirection({1, 0, 0})).normalized();
  if (dot(s.m.transformPoint({0, -0.5f, 0.5f}) - from, n) < 0) n = -n;
  return std::min({(0.5f - std::abs(q.x)) * sx, (q.y + 0.5f) * sy, (0.5f - q.z) * sz, dot(p - from, n)});
}

struct Scene {
  std::vector<Placed> shapes;
  MeshData mesh;
  HiddenSurfaces solids;
};

Scene build(const std::vector<Placed>& shapes) {
  Scene s;
  s.shapes = shapes;
  for (const Placed& p : shapes) {
    MeshBuilder::addShape(s.mesh, p.shape, p.m, {0.5f, 0.6f, 0.7f, 1});
    s.solids.addSolid(p.shape, p.m);
  }
  return s;
}

/// Samples every original triangle on a fine grid: a point outside every other solid (or within
/// kInset of its surface) must still be covered after the cut; a point well inside one must not.
void expectCutExactly(const Scene& before, const MeshData& after, bool allCut = true) {
  int kept = 0, gone = 0;
  for (std::size_t i = 0; i < before.mesh.indices.size(); i += 3) {
    const Vector3& a = before.mesh.vertices[before.mesh.indices[i]].position;
    const Vector3& b = before.mesh.vertices[before.mesh.indices[i + 1]].position;
    const Vector3& c = before.mesh.vertices[before.mesh.indices[i + 2]].position;
    constexpr int kSteps = 40;
    for (int u = 0; u <= kSteps; ++u) {
      for (int v = 0; u + v <= kSteps; ++v) {
        float fu = static_cast<float>(u) / kSteps, fv = static_cast<float>(v) / kSteps;
        Vector3 p = a + (b - a) * fu + (c - a) * fv;
        float deepest = -1e9f;
        for (const Placed& s : before.shapes) deepest = std::max(deepest, depthInside(s, p));
        if (deepest <= HiddenSurfaces::kInset - 1e-3f) {
          ASSERT_TRUE(covered(after, p)) << "a crack at " << p.x << ", " << p.y << ", " << p.z;
          ++kept;
        } else if (allCut && deepest > HiddenSurfaces::kInset + HiddenSurfaces::kOverlap + 1e-3f) {
          ASSERT_FALSE(covered(after, p)) << "hidden but kept at " << p.x << ", " << p.y << ", " << p.z;
          ++gone;
        }
      }
    }
  }
  EXPECT_GT(kept, 0);
  if (allCut) {
    EXPECT_GT(gone, 0);
  }
}

}  // namespace

TEST(HiddenSurfaces, ASolidNeverHidesItsOwnFaces) {
  for (MeshShape shape : {MeshShape::Box, MeshShape::Wedge}) {
    Scene s = build({{shape, place({1, 2, 3}, {2, 3, 4}, {0, 30, 0})}});
    MeshData carved = s.mesh;
    s.solids.carve(carved, 0);
    EXPECT_EQ(carved.indices, s.mesh.indices);
  }
}

TEST(HiddenSurfaces, WhatShowsStaysCoveredAndWhatIsInsideGoes) {
  struct Case {
    std::string name;
    std::vector<Placed> shapes;
  };
  const std::vector<Case> cases = {
      // Square to the world: the rectangles are cut on a grid of the solids' edges.
      {"two boxes through each other",
       {{MeshShape::Box, place({0, 1, 0}, {4, 2, 2})}, {MeshShape::Box, place({2, 1.5f, 0.5f}, {2, 1, 2})}}},
      {"a wall through a box and a box on its top edge",
       {{MeshShape::Box, place({0, 1, 0}, {6, 2, 0.3f})},
        {MeshShape::Box, place({0, 1, 0}, {2, 1, 2})},
        {MeshShape::Box, place({2, 2, 0}, {1, 1, 1})}}},
      // Turned and mirrored solids, and wedges: cut face by face.
      {"a box turned through a box", {{MeshShape::Box, place({0, 1, 0}, {4, 2, 2})}, {MeshShape::Box, place({1, 1, 0}, {2, 3, 2}, {0, 30, 0})}}},
      {"a mirrored box through a box",
       {{MeshShape::Box, place({0, 1, 0}, {4, 2, 2})}, {MeshShape::Box, place({1.5f, 1, 0.5f}, {-2, 1, 2})}}},
      {"roof ramps through each other and a box",
       {{MeshShape::Wedge, place({0, 1, 0}, {4, 2, 3})},
        {MeshShape::Wedge, place({1, 1, 0.5f}, {3, 2, 3}, {0, 180, 0})},
        {MeshShape::Box, place({-1, 1, 0}, {1, 3, 1})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s = build(c.shapes);
    MeshData carved = s.mesh;
    s.solids.carve(carved, 0);
    expectCutExactly(s, carved);
  }
}

TEST(HiddenSurfaces, NoCrackAlongTheCuts) {
  // A box through the middle of a wall leaves a frame of pieces around a hole, one solid turned
  // a little leaves pieces cut face by face. Every point of the wall's face outside the solid (and
  // within kInset of it) must be covered, checked every 2 mm, which a crack between two pieces
  // or a piece that stops short of the cut would fail.
  for (float turn : {0.0f, 7.0f}) {
    SCOPED_TRACE(turn);
    Scene s = build({{MeshShape::Box, place({0, 1, 0}, {2, 1, 0.2f})}, {MeshShape::Box, place({0.1f, 1.1f, 0}, {0.6f, 0.4f, 1}, {0, 0, turn})}});
    MeshData carved = s.mesh;
    s.solids.carve(carved, 0);
    ASSERT_GT(carved.indices.size(), s.mesh.indices.size());
    for (float x = -0.999f; x < 1.0f; x += 0.002f) {
      for (float y = 0.501f; y < 1.5f; y += 0.002f) {
        Vector3 p{x, y, -0.1f};
        if (depthInside(s.shapes[1], p) > HiddenSurfaces::kInset - 1e-4f) continue;
        ASSERT_TRUE(covered(carved, p)) << "a crack at " << x << ", " << y;
      }
    }
  }
}

TEST(HiddenSurfaces, KeptPiecesDrawAsTheWholeDid) {
  // A textured, coloured box face half inside another box: each kept vertex has the normal and
  // colour of its face and the texture coordinates the whole face had at that point.
  MeshData mesh;
  Matrix4 wall = place({0, 1, 0}, {4, 2, 0.2f});
  MeshBuilder::addShape(mesh, MeshShape::Box, wall, {0.9f, 0.2f, 0.1f, 1});
  MeshData original = mesh;
  HiddenSurfaces solids;
  solids.addSolid(MeshShape::Box, place({1.5f, 0.5f, 0}, {2, 2, 2}));
  solids.carve(mesh, 0);
  ASSERT_LT(mesh.indices.size(), original.indices.size() * 4);
  ASSERT_NE(mesh.indices, original.indices);
  int checked = 0;
  for (uint32_t i : mesh.indices) {
    const MeshVertex& v = mesh.vertices[i];
    // The original face that holds this vertex.
    bool found = false;
    for (std::size_t t = 0; t < original.indices.size() && !found; t += 3) {
      const MeshVertex& a = original.vertices[original.indices[t]];
      const MeshVertex& b = original.vertices[original.indices[t + 1]];
      const MeshVertex& c = original.vertices[original.indices[t + 2]];
      if (!(a.normal == v.normal) || !inTriangle(v.position, a.position, b.position, c.position)) continue;
      // Barycentric weights of the vertex in that triangle give its texture coordinates.
      Vector3 n = cross(b.position - a.position, c.position - a.position);
      float wa = dot(cross(c.position - b.position, v.position - b.position), n) / n.lengthSquared();
      float wb = dot(cross(a.position - c.position, v.position - c.position), n) / n.lengthSquared();
      float wc = 1 - wa - wb;
      EXPECT_NEAR(v.u, a.u * wa + b.u * wb + c.u * wc, 1e-3f);
      EXPECT_NEAR(v.v, a.v * wa + b.v * wb + c.v * wc, 1e-3f);
      EXPECT_EQ(v.rgba, a.rgba);
      found = true;
      ++checked;
    }
    EXPECT_TRUE(found) << "a vertex off every original face";
  }
  EXPECT_GT(checked, 0);
}

TEST(HiddenSurfaces, OnlyOpaqueClosedSolidsHide) {
  // A small box inside a bigger one goes whole; inside a see-through box, a flat box, a sphere
  // or a plane it stays.
  auto carvedInside = [](const MeshRenderer& outer) {
    MeshData mesh;
    MeshBuilder::addShape(mesh, MeshShape::Box, place({0, 1, 0}, {0.5f, 0.5f, 0.5f}), {1, 1, 1, 1});
    HiddenSurfaces solids;
    solids.addRenderer(outer, Matrix4::identity());
    std::size_t before = mesh.indices.size();
    solids.carve(mesh, 0);
    return std::pair{before, mesh.indices.size()};
  };
  struct Case {
    const char* name;
    MeshShape shape;
    Vector3 at;
    Vector3 scale;
    float alpha;
    int32_t slot;
    bool hides;
  };
  const Case cases[] = {
      {"opaque box", MeshShape::Box, {0, 1, 0}, {3, 3, 3}, 1, 0, true},
      // The small box in the wedge's low back corner, under the slope.
      {"opaque wedge", MeshShape::Wedge, {0, 1.9f, -0.9f}, {3, 3, 3}, 1, 0, true},
      {"see-through box", MeshShape::Box, {0, 1, 0}, {3, 3, 3}, 0.5f, 0, false},
      {"flat box", MeshShape::Box, {0, 1, 0}, {3, 0, 3}, 1, 0, false},
      {"sphere", MeshShape::Sphere, {0, 1, 0}, {3, 3, 3}, 1, 0, false},
      {"plane", MeshShape::Plane, {0, 1, 0}, {3, 3, 3}, 1, 0, false},
      // A part naming a missing slot is drawn white, opaque.
      {"box in a missing slot", MeshShape::Box, {0, 1, 0}, {3, 3, 3}, 0.5f, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer r;
    r.materials = {{"", {0.5f, 0.5f, 0.5f, c.alpha}, {}, false}};
    r.parts = {{c.shape, c.at, {}, c.scale, c.slot}};
    auto [before, after] = carvedInside(r);
    EXPECT_EQ(after, c.hides ? 0u : before);
  }
}

TEST(HiddenSurfaces, RoundShapesAreNeverCutOnlyDropped) {
  // Round triangles' normals differ corner to corner, so a piece of one would light differently:
  // of a sphere half in a box only the triangles wholly inside go; one wholly inside goes whole.
  MeshData mesh;
  MeshBuilder::addShape(mesh, MeshShape::Sphere, place({1, 0, 0}, {1, 1, 1}), {1, 1, 1, 1});
  MeshBuilder::addShape(mesh, MeshShape::Sphere, place({-1, 0, 0}, {0.5f, 0.5f, 0.5f}), {1, 1, 1, 1});
  const MeshData original = mesh;
  HiddenSurfaces solids;
  solids.addSolid(MeshShape::Box, place({-0.3f, 0, 0}, {2.4f, 2, 2}));  // x from -1.5 to 0.9
  solids.carve(mesh, 0);
  auto key = [](const MeshData& m, std::size_t t) {
    std::vector<float> k;
    for (std::size_t c = 0; c < 3; ++c) {
      const Vector3& p = m.vertices[m.indices[t + c]].position;
      k.insert(k.end(), {p.x, p.y, p.z});
    }
    return k;
  };
  std::vector<std::vector<float>> kept;
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) kept.push_back(key(mesh, t));
  std::size_t outsideIt = 0;
  for (std::size_t t = 0; t < original.indices.size(); t += 3) {
    std::vector<float> k = key(original, t);
    bool inside = k[0] < 0.88f && k[3] < 0.88f && k[6] < 0.88f;  // every corner in the box by more than kInset
    bool isKept = std::find(kept.begin(), kept.end(), k) != kept.end();
    EXPECT_EQ(isKept, !inside) << "triangle " << t / 3;
    outsideIt += inside ? 0 : 1;
  }
  EXPECT_EQ(kept.size(), outsideIt) << "a triangle was cut into pieces";
}

TEST(HiddenSurfaces, ACutMustPayForTheTrianglesItAdds) {
  // A box that takes a small corner out of a big wall: cutting would add triangles for a few
  // square centimetres, so by default the wall stays whole; a big bite is cut.
  auto carved = [](Vector3 boxAt, float areaPerTriangle) {
    MeshData mesh;
    MeshBuilder::addShape(mesh, MeshShape::Box, place({0, 2, 0}, {8, 4, 0.2f}), {1, 1, 1, 1});
    HiddenSurfaces solids;
    solids.addSolid(MeshShape::Box, place(boxAt, {1, 1, 1}));
    solids.carve(mesh, areaPerTriangle);
    return mesh.indices.size() / 3;
  };
  const std::size_t whole = 12;
  EXPECT_EQ(carved({4.2f, 4.2f, 0}, HiddenSurfaces::kAreaPerTriangle), whole);
  EXPECT_GT(carved({4.2f, 4.2f, 0}, 0), whole);
  // Half the wall inside a big box: fewer triangles, or more that pay for themselves.
  MeshData mesh;
  MeshBuilder::addShape(mesh, MeshShape::Box, place({0, 2, 0}, {8, 4, 0.2f}), {1, 1, 1, 1});
  HiddenSurfaces solids;
  solids.addSolid(MeshShape::Box, place({4, 2, 0}, {8, 6, 6}));
  solids.carve(mesh);
  EXPECT_LE(mesh.indices.size() / 3, whole);
  for (uint32_t i : mesh.indices) EXPECT_LT(mesh.vertices[i].position.x, 0.0f + HiddenSurfaces::kInset + HiddenSurfaces::kOverlap + 1e-3f);
}

// Covers: flat upward faces a few centimetres over the ground (a yard, a road, a strip of earth
// along a bank). The ground under them goes, and skirts where it was cut keep every glance under
// a cover's edge meeting the colour it met before.
namespace {

struct Layer {
  Vector3 at;
  Vector3 size;
  Color color;
};

/// The layers' planes in one mesh, each its own colour, and each also a cover.
struct Layers {
  MeshData mesh;
  HiddenSurfaces covers;
  explicit Layers(const std::vector<Layer>& layers) {
    for (const Layer& l : layers) {
      Matrix4 m = place(l.at, l.size);
      MeshBuilder::addShape(mesh, MeshShape::Plane, m, l.color);
      covers.addCover(m);
    }
  }
};

/// The colour of the first front face `mesh` shows along the ray from `eye` through `target`, or
/// nothing. Faces wind as the plane's top does when seen from above.
std::optional<uint32_t> firstSeen(const MeshData& mesh, const Vector3& eye, const Vector3& target) {
  auto d3 = [](const Vector3& v) { return std::array<double, 3>{v.x, v.y, v.z}; };
  auto sub = [](std::array<double, 3> a, std::array<double, 3> b) { return std::array<double, 3>{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
  auto crs = [](std::array<double, 3> a, std::array<double, 3> b) {
    return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  };
  auto dt = [](std::array<double, 3> a, std::array<double, 3> b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  MeshData probe;
  MeshBuilder::addShape(probe, MeshShape::Plane, Matrix4::identity(), {1, 1, 1, 1});
  auto winding = [&](const MeshData& m, std::size_t t) {
    return crs(sub(d3(m.vertices[m.indices[t + 1]].position), d3(m.vertices[m.indices[t]].position)),
               sub(d3(m.vertices[m.indices[t + 2]].position), d3(m.vertices[m.indices[t]].position)));
  };
  const double front = winding(probe, 0)[1] > 0 ? 1.0 : -1.0;  // the winding's side that faces the eye
  const auto o = d3(eye), dir = sub(d3(target), o);
  double best = 1e30;
  std::optional<uint32_t> seen;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    auto n = winding(mesh, t);
    if (dt(n, dir) * front >= 0) continue;  // culled
    auto a = d3(mesh.vertices[mesh.indices[t]].position);
    auto e1 = sub(d3(mesh.vertices[mesh.indices[t + 1]].position), a), e2 = sub(d3(mesh.vertices[mesh.indices[t + 2]].position), a);
    auto p = crs(dir, e2);
    double det = dt(e1, p);
    if (std::abs(det) < 1e-18) continue;
    auto s = sub(o, a);
    double u = dt(s, p) / det;
    auto q = crs(s, e1);
    double v = dt(dir, q) / det, dist = dt(e2, q) / det;
    if (u < -1e-9 || v < -1e-9 || u + v > 1 + 1e-9 || dist <= 1e-9 || dist >= best) continue;
    best = dist;
    seen = mesh.vertices[mesh.indices[t]].rgba;
  }
  return seen;
}

}  // namespace

TEST(HiddenSurfaces, CoversTakeTheGroundUnderThemAndEveryGlanceSeesTheSame) {
  // Grass; a yard on it; a road over grass and yard (it cuts the yard, and the yard under its
  // edge keeps it from cutting the grass); a strip of earth too close over the grass to cut it,
  // with a darker edge strip on it that could (but the grass's skirt would rise through the
  // earth); a road mark on the road; a second yard beside the road; a slab with a mat deep under
  // its middle, which keeps it from nothing.
  const Layers before({{{0, 0, 0}, {40, 1, 40}, {0.3f, 0.6f, 0.2f, 1}},
                       {{-8, 0.03f, 0}, {10, 1, 8}, {0.6f, 0.6f, 0.6f, 1}},
                       {{0, 0.06f, 3}, {30, 1, 4}, {0.1f, 0.1f, 0.1f, 1}},
                       {{5, 0.02f, -10}, {20, 1, 1.6f}, {0.5f, 0.35f, 0.2f, 1}},
                       {{5, 0.04f, -9.4f}, {20, 1, 0.4f}, {0.3f, 0.2f, 0.1f, 1}},
                       {{-3, 0.1f, 3}, {3, 1, 0.25f}, {1, 1, 1, 1}},
                       {{8, 0.03f, -2}, {6, 1, 5}, {0.7f, 0.7f, 0.6f, 1}},
                       {{-12, 0.08f, -14.5f}, {12, 1, 10}, {0.4f, 0.4f, 0.5f, 1}},
                       {{-12, 0.04f, -14.5f}, {1, 1, 1}, {0.8f, 0.2f, 0.2f, 1}}});
  MeshData carved = before.mesh;
  before.covers.carve(carved, 0);
  // The grass under the yard's and the road's middles is gone.
  auto area = [](const MeshData& m) {
    double sum = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const Vector3& a = m.vertices[m.indices[t]].position;
      sum += 0.5 * cross(m.vertices[m.indices[t + 1]].position - a, m.vertices[m.indices[t + 2]].position - a).length();
    }
    return sum;
  };
  EXPECT_LT(area(carved), area(before.mesh) - 150) << "the grass under the yards and the slab";
  // Glances from low and high, near and far, at the ground along every cover's edges (just
  // outside, on, and inside them) and over the whole ground.
  std::vector<Vector3> targets;
  for (float x = -19.3f; x < 19.5f; x += 1.37f) {
    for (float z = -19.1f; z < 19.5f; z += 1.29f) targets.push_back({x, 0, z});
  }
  const std::vector<std::pair<Vector3, Vector3>> rects = {{{-13, 0, -4}, {-3, 0, 4}}, {{-15, 0, 1}, {15, 0, 5}},
                                                          {{-5, 0, -10.8f}, {15, 0, -9.2f}}, {{-5, 0, -9.6f}, {15, 0, -9.2f}},
                                                          {{5, 0, -4.5f}, {11, 0, 0.5f}},    {{-18, 0, -19.5f}, {-6, 0, -9.5f}}};
  for (const auto& [lo, hi] : rects) {
    for (float in : {-0.05f, -0.005f, 0.015f, 0.025f, 0.04f, 0.1f, 0.3f}) {
      for (float f = 0.013f; f < 1; f += 0.061f) {
        float x = lo.x + (hi.x - lo.x) * f, z = lo.z + (hi.z - lo.z) * f;
        targets.insert(targets.end(), {{lo.x + in, 0, z}, {hi.x - in, 0, z}, {x, 0, lo.z + in}, {x, 0, hi.z - in}});
      }
    }
  }
  int checked = 0;
  for (float height : {0.12f, 0.5f, 1.7f, 9.0f}) {
    for (int k = 0; k < 12; ++k) {
      float angle = 0.37f + static_cast<float>(k) * 0.5236f;
      for (float reach : {6.0f, 30.0f}) {
        Vector3 eye{std::cos(angle) * reach - 4, height, std::sin(angle) * reach - 2};
        for (const Vector3& target : targets) {
          // Shallower glances than kGlance are left to chance (a fifth of a pixel there).
          float across = std::hypot(target.x - eye.x, target.z - eye.z);
          if (eye.y - target.y < HiddenSurfaces::kGlance * across) continue;
          Vector3 far = eye + (target - eye) * 3.0f;  // past the target, in case it is cut away
          auto was = firstSeen(before.mesh, eye, far), is = firstSeen(carved, eye, far);
          ASSERT_EQ(was, is) << "from " << eye.x << ", " << eye.y << ", " << eye.z << " towards " << target.x << ", " << target.z;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

TEST(HiddenSurfaces, OnlyAFlatOpaquePlaneSquareOverAnUpwardFaceCovers) {
  // A slab whose top lies at the ground's height: its top may go under a cover, never its sides
  // or its bottom.
  struct Case {
    const char* name;
    MeshShape shape;
    Vector3 at;
    Vector3 euler;
    Vector3 scale;
    float alpha;
    bool covers;
  };
  const Case cases[] = {
      {"a plane 3 cm over it", MeshShape::Plane, {0, 0.03f, 0}, {}, {4, 1, 4}, 1, true},
      {"a plane 8 cm over it", MeshShape::Plane, {0, 0.08f, 0}, {}, {4, 1, 4}, 1, true},
      {"a plane closer than the inset", MeshShape::Plane, {0, 0.015f, 0}, {}, {4, 1, 4}, 1, false},
      {"a plane farther than the gap", MeshShape::Plane, {0, 0.2f, 0}, {}, {4, 1, 4}, 1, false},
      {"a plane under it", MeshShape::Plane, {0, -0.03f, 0}, {}, {4, 1, 4}, 1, false},
      {"a see-through plane", MeshShape::Plane, {0, 0.03f, 0}, {}, {4, 1, 4}, 0.5f, false},
      {"a plane turned about the upright", MeshShape::Plane, {0, 0.03f, 0}, {0, 30, 0}, {4, 1, 4}, 1, false},
      {"a plane turned square about the upright", MeshShape::Plane, {0, 0.03f, 0}, {0, 90, 0}, {4, 1, 4}, 1, true},
      {"a tilted plane", MeshShape::Plane, {0, 0.03f, 0}, {1, 0, 0}, {4, 1, 4}, 1, false},
      {"a plane facing down", MeshShape::Plane, {0, 0.03f, 0}, {180, 0, 0}, {4, 1, 4}, 1, false},
      {"a thin box", MeshShape::Box, {0, 0.04f, 0}, {}, {4, 0.02f, 4}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshData mesh;
    MeshBuilder::addShape(mesh, MeshShape::Box, place({0, -0.05f, 0}, {8, 0.1f, 8}), {1, 1, 1, 1});
    const MeshData original = mesh;
    MeshRenderer r;
    r.materials = {{"", {0.5f, 0.5f, 0.5f, c.alpha}, {}, false}};
    r.parts = {{c.shape, c.at, c.euler, c.scale, 0}};
    HiddenSurfaces covers;
    covers.addCovers(r, Matrix4::identity());
    covers.carve(mesh, 0);
    EXPECT_EQ(!covered(mesh, {0.3f, 0, 0.2f}), c.covers) << "the top's middle";
    // Every face but the top is as it was, triangle for triangle.
    auto facesOtherThanTop = [](const MeshData& m) {
      std::vector<std::array<float, 9>> out;
      for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        if (m.vertices[m.indices[t]].normal.y > 0.5f) continue;
        std::array<float, 9> k{};
        for (std::size_t i = 0; i < 3; ++i) {
          const Vector3& p = m.vertices[m.indices[t + i]].position;
          k[3 * i] = p.x, k[3 * i + 1] = p.y, k[3 * i + 2] = p.z;
        }
        out.push_back(k);
      }
      return out;
    };
    EXPECT_EQ(facesOtherThanTop(mesh), facesOtherThanTop(original));
  }
}
