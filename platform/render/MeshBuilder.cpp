/*
 * Turns a renderer's parts, or its single shape, into triangles appended to a mesh that may
 * already hold others. For each accepted material the matrix is worked out and the shape is
 * written into a scratch mesh in unit space, where winding is settled and each vertex is paired
 * with the span of its face. The scratch vertices are then placed, coloured and given their final
 * normals and texture coordinates, and the indices are shifted to follow what the output already
 * held. The two scratch lists, vertices and spans, must stay the same length, since they are read
 * by one index.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace engine {

// Channels outside 0 to 1 are clamped first, so none can spill into its neighbour's byte. Rounding
// is to the nearest: 0.5 gives 127.5, stored as 128.
uint32_t packColor(const Color& c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

namespace {

constexpr int kRoundSegments = 12;
constexpr int kSphereRings = 7;
constexpr float kPi = std::numbers::pi_v<float>;

/// How far a vertex's texture coordinates from 0 to 1 reach over its face, in the shape's unit
/// space: along two edges of a flat face, or round and up a curved one.
struct FaceSpan {
  enum class Kind { Flat, AroundY, Sphere };
  Kind kind = Kind::Flat;
  Vector3 u, v;  // of a flat face
};

/// Builds one shape in its own unit space.
class ShapeWriter {
 public:
  ShapeWriter(MeshData& mesh, std::vector<FaceSpan>& spans) : mesh_(mesh), spans_(spans) {}

  // Stamps the vertex with the span set last, so flat() or curved() has to be called before the
  // vertices of a face are written.
  uint32_t vertex(Vector3 p, Vector3 n, float u, float v) {
    mesh_.vertices.push_back({p, n, u, v, 0xffffffffu});
    spans_.push_back(span_);
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  void flat(Vector3 u, Vector3 v) { span_ = {FaceSpan::Kind::Flat, u, v}; }
  void curved(FaceSpan::Kind kind) { span_ = {kind, {}, {}}; }
  /// A triangle, wound so that it faces the way its vertex normals point.
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& va = mesh_.vertices[a];
    const auto& vb = mesh_.vertices[b];
    const auto& vc = mesh_.vertices[c];
    // The corners may come in either order: if the cross product points against the summed
    // normals, two are swapped. This needs real normals, which is why unlit shapes get their zero
    // normals only later, in addShape. The size test runs in unit space, so a tiny placed scale
    // drops no triangles.
    Vector3 face = cross(vb.position - va.position, vc.position - va.position);
    if (face.lengthSquared() < 1e-14f) return;  // the poles of a sphere
    if (dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  // Corners go round the face from p0, where the texture starts; u runs towards p1 and v towards
  // p3, and those two edges become the span.
  void quad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 n) {
    flat(p1 - p0, p3 - p0);
    uint32_t a = vertex(p0, n, 0, 0), b = vertex(p1, n, 1, 0), c = vertex(p2, n, 1, 1), d = vertex(p3, n, 0, 1);
    triangle(a, b, c);
    triangle(a, c, d);
  }

  void box() {
    const float h = 0.5f;
    quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    quad({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    quad({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    quad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
  }

  void plane() { quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}); }

  // The slope climbs from the bottom edge at -z to the top edge at +z.
  void wedge() {
    const float h = 0.5f;
    quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // bottom
    quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});      // back
    Vector3 slope = Vector3{0, 1, -1}.normalized();
    quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, slope);
    // The side triangles bypass quad(), so their span is set here; otherwise they would keep that
    // of the slope, whose v edge is longer.
    flat({0, 0, 1}, {0, 1, 0});
    for (float x : {-h, h}) {
      Vector3 n{x < 0 ? -1.0f : 1.0f, 0, 0};
      // The three vertex calls may run in any order, but each returns its own index, so the
      // triangle is right regardless.
      triangle(vertex({x, -h, -h}, n, 0, 0), vertex({x, -h, h}, n, 1, 0), vertex({x, h, h}, n, 1, 1));
    }
  }

  void cylinder() {
    const float r = 0.5f, h = 0.5f;
    uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
    curved(FaceSpan::Kind::AroundY);
    // Runs one step past the last segment: the 13th pair lies on the first but has t = 1, so the
    // texture does not run backwards across the closing side. Bottom vertices take the even places
    // and top ones the odd, which the index sums below rely on.
    for (int i = 0; i <= kRoundSegments; ++i) {
      float t = static_cast<float>(i) / kRoundSegments, a = t * 2 * kPi;
      Vector3 n{std::cos(a), 0, std::sin(a)};
      vertex({n.x * r, -h, n.z * r}, n, t, 0);
      vertex({n.x * r, h, n.z * r}, n, t, 1);
    }
    for (uint32_t i = 0; i < kRoundSegments; ++i) {
      uint32_t b0 = first + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
      triangle(b0, b1, t1);
      triangle(b0, t1, t0);
    }
    // The caps have their own vertices because their normals differ from the side's. Their texture
    // is a disc cut from the unit square, with no seam, so the ring holds 12 vertices and the
    // modulo joins the last to the first.
    flat({1, 0, 0}, {0, 0, 1});
    for (float y : {-h, h}) {
      Vector3 n{0, y < 0 ? -1.0f : 1.0f, 0};
      uint32_t centre = vertex({0, y, 0}, n, 0.5f, 0.5f);
      uint32_t ring = static_cast<uint32_t>(mesh_.vertices.size());
      for (int i = 0; i < kRoundSegments; ++i) {
        float a = static_cast<float>(i) / kRoundSegments * 2 * kPi;
        vertex({std::cos(a) * r, y, std::sin(a) * r}, n, 0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f);
      }
      for (uint32_t i = 0; i < kRoundSegments; ++i) triangle(centre, ring + i, ring + (i + 1) % kRoundSegments);
    }
  }

  // Eight rows of 13 vertices, from the top pole down. Each pole is a whole row at one point, so
  // half the triangles of the first and last bands have no area and triangle() drops them.
  void sphere() {
    const float r = 0.5f;
    uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
    const uint32_t across = kRoundSegments + 1;
    curved(FaceSpan::Kind::Sphere);
    for (int ring = 0; ring <= kSphereRings; ++ring) {
      float v = static_cast<float>(ring) / kSphereRings, polar = v * kPi;
      for (int i = 0; i <= kRoundSegments; ++i) {
        float u = static_cast<float>(i) / kRoundSegments, a = u * 2 * kPi;
        Vector3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
        vertex(n * r, n, u, v);
      }
    }
    for (uint32_t ring = 0; ring < kSphereRings; ++ring) {
      for (uint32_t i = 0; i < kRoundSegments; ++i) {
        uint32_t a = first + ring * across + i, b = a + 1, c = a + across, d = c + 1;
        triangle(a, b, d);
        triangle(a, d, c);
      }
    }
  }

 private:
  MeshData& mesh_;
  std::vector<FaceSpan>& spans_;
  FaceSpan span_;
};

/// The length in metres of a unit-space direction once placed by `m`.
float placedLength(const Matrix4& m, const Vector3& d) {
  Vector3 o = m.transformPoint({0, 0, 0});
  return (m.transformPoint(d) - o).length();
}

/// How many whole repeats of `size` metres fit best over `length` metres (one at least).
float repeats(float length, float size) { return std::max(1.0f, std::round(length / size)); }

/// The texture coordinates of a surface: the unit ones, times the repeats its face holds.
void surfaceCoordinates(MeshVertex& v, const FaceSpan& span, const Matrix4& m, const Vector2& size) {
  float across = 0.0f, up = 0.0f;
  if (span.kind == FaceSpan::Kind::Flat) {
    across = placedLength(m, span.u);
    up = placedLength(m, span.v);
  } else {
    // Round a unit-wide body, and up it: its height, or half of the way round a sphere.
    float round = kPi * 0.5f * (placedLength(m, {1, 0, 0}) + placedLength(m, {0, 0, 1}));
    across = round;
    up = span.kind == FaceSpan::Kind::Sphere ? kPi * 0.5f * placedLength(m, {0, 1, 0}) : placedLength(m, {0, 1, 0});
  }
  v.u *= repeats(across, size.x);
  v.v *= repeats(up, size.y);
}

}  // namespace

void MeshBuilder::addShape(MeshData& out, MeshShape shape, const Matrix4& m, const Color& color, bool lit,
                           const Vector2* surfaceSize) {
  if (shape == MeshShape::None) return;
  std::size_t firstVertex = out.vertices.size();
  MeshData local;
  std::vector<FaceSpan> spans;
  ShapeWriter w(local, spans);
  switch (shape) {
    case MeshShape::Box: w.box(); break;
    case MeshShape::Cylinder: w.cylinder(); break;
    case MeshShape::Wedge: w.wedge(); break;
    case MeshShape::Plane: w.plane(); break;
    case MeshShape::Sphere: w.sphere(); break;
    case MeshShape::None: break;
  }
  // Normals go through the inverse transpose, so that squashed shapes keep normals that stand
  // square on their faces. A mirroring matrix turns the winding inside out; undo that.
  Matrix4 normals = m.inverse();
  bool mirrored = m.determinant3() < 0;
  uint32_t rgba = packColor(color);
  for (std::size_t i = 0; i < local.vertices.size(); ++i) {
    const MeshVertex& v = local.vertices[i];
    MeshVertex t = v;
    if (surfaceSize) surfaceCoordinates(t, spans[i], m, *surfaceSize);
    t.position = m.transformPoint(v.position);
    if (lit) {
      // Row and column are swapped in at(), which makes the transpose. A wedge scaled by 2 in
      // height turns its slope normal from (0, 0.71, -0.71) to (0, 0.45, -0.89), still square to
      // the steeper face. If `m` has no inverse, the identity leaves the unit-space normals as
      // they were.
      Vector3 n{normals.at(0, 0) * v.normal.x + normals.at(1, 0) * v.normal.y + normals.at(2, 0) * v.normal.z,
                normals.at(0, 1) * v.normal.x + normals.at(1, 1) * v.normal.y + normals.at(2, 1) * v.normal.z,
                normals.at(0, 2) * v.normal.x + normals.at(1, 2) * v.normal.y + normals.at(2, 2) * v.normal.z};
      t.normal = n.normalized();
    } else {
      t.normal = Vector3::zero();
    }
    t.rgba = rgba;
    out.vertices.push_back(t);
  }
  auto base = static_cast<uint32_t>(firstVertex);
  for (std::size_t i = 0; i < local.indices.size(); i += 3) {
    uint32_t a = local.indices[i] + base, b = local.indices[i + 1] + base, c = local.indices[i + 2] + base;
    if (mirrored) std::swap(b, c);
    out.indices.insert(out.indices.end(), {a, b, c});
  }
}

namespace {
// The pointer reaches into `mat`, so the material must outlive the addShape call; both callers
// keep a local copy for that.
const Vector2* surfaceSizeOf(const Material& mat) { return mat.surface.empty() ? nullptr : &mat.surfaceSize; }
}  // namespace

void MeshBuilder::addRenderer(MeshData& out, const MeshRenderer& renderer, const Matrix4& m,
                              const std::function<bool(const Material&)>& accept) {
  if (renderer.parts.empty()) {
    Material mat = renderer.materialFor(0);
    if (accept(mat)) addShape(out, renderer.shape, m, mat.color, !mat.unlit, surfaceSizeOf(mat));
    return;
  }
  for (const MeshPart& part : renderer.parts) {
    Material mat = renderer.materialFor(part.material);
    if (!accept(mat)) continue;
    // The part's own placement applies first, then the renderer's, so parts move along with their
    // object.
    Matrix4 placed = m * Matrix4::trs(part.position, Quaternion::euler(part.rotation), part.scale);
    addShape(out, part.shape, placed, mat.color, !mat.unlit, surfaceSizeOf(mat));
  }
}

}  // namespace engine
