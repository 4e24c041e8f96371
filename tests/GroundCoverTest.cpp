// Where the ground closes the view below the horizon, so that the sky dome under it can be left
// out: every view ray under the elevation promised must meet a face of the ground turned towards
// it, between the clearance and the reach, and where nothing can be promised nothing is.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/render/GroundCover.h"
#include "platform/render/MeshBuilder.h"

using namespace engine;

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

Matrix4 place(Vector3 at, Vector3 size, Vector3 euler = {}) { return Matrix4::trs(at, Quaternion::euler(euler), size); }

/// How far along `dir` from `from` the ray first meets a face turned towards it, or nothing.
std::optional<float> firstHit(const std::vector<MeshData>& meshes, const Vector3& from, const Vector3& dir) {
  std::optional<float> best;
  for (const MeshData& mesh : meshes) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const Vector3& a = mesh.vertices[mesh.indices[t]].position;
      const Vector3& b = mesh.vertices[mesh.indices[t + 1]].position;
      const Vector3& c = mesh.vertices[mesh.indices[t + 2]].position;
      Vector3 n = cross(b - a, c - a);
      float facing = dot(dir, n);
      if (!(facing < 0)) continue;  // seen from behind: culled
      float d = dot(a - from, n) / facing;
      if (d < 0) continue;
      Vector3 p = from + dir * d;
      const float slack = -1e-6f * n.lengthSquared();
      if (dot(cross(b - a, p - a), n) < slack || dot(cross(c - b, p - b), n) < slack ||
          dot(cross(a - c, p - c), n) < slack) {
        continue;
      }
      if (!best || d < *best) best = d;
    }
  }
  return best;
}

struct Ground {
  std::vector<MeshData> meshes;
  GroundCover cover;
  void add(MeshShape shape, const Matrix4& m) {
    meshes.emplace_back();
    MeshBuilder::addShape(meshes.back(), shape, m, Color{1, 1, 1, 1});
  }
  void bake() {
    std::vector<const MeshData*> all;
    for (const MeshData& m : meshes) all.push_back(&m);
    cover.build(all);
  }
};

/// A map in small: grass on both sides of a river 20 m wide with its bed 4 m down, a pit, a
/// raised block standing in a hole of the grass, and a ramp.
Ground riverMap() {
  Ground g;
  // South of the river the grass has a bottomless pit in it, with a sheet over the pit turned upside
  // down: seen from above the sheet is culled, so it closes nothing.
  g.add(MeshShape::Plane, place({0, 0, -60}, {200, 1, 100}));   // z -110..-10
  g.add(MeshShape::Plane, place({0, 0, -150}, {200, 1, 40}));   // z -170..-130
  g.add(MeshShape::Plane, place({-85, 0, -120}, {30, 1, 20}));  // x -100..-70 beside the pit
  g.add(MeshShape::Plane, place({25, 0, -120}, {150, 1, 20}));  // x -50..100
  g.add(MeshShape::Plane, place({-60, 0, -120}, {20, 1, 20}, {180, 0, 0}));
  g.add(MeshShape::Plane, place({0, -4, 0}, {200, 1, 20}));        // the river's bed
  g.add(MeshShape::Box, place({0, -2, -10.05f}, {200, 4, 0.1f}));  // its banks
  g.add(MeshShape::Box, place({0, -2, 10.05f}, {200, 4, 0.1f}));
  // North of the river the grass is four sheets round a hole, where a block stands 3 m high.
  g.add(MeshShape::Plane, place({0, 0, 85}, {200, 1, 50}));               // z 60..110
  g.add(MeshShape::Plane, place({0, 0, 25}, {200, 1, 30}));               // z 10..40
  g.add(MeshShape::Plane, place({-55, 0, 50}, {90, 1, 20}));              // x -100..-10, z 40..60
  g.add(MeshShape::Plane, place({55, 0, 50}, {90, 1, 20}));               // x 10..100
  g.add(MeshShape::Box, place({0, 0, 50}, {20, 6, 20}));                  // top at 3 m, foot 3 m below the grass
  g.add(MeshShape::Plane, place({60, 1, -60}, {20, 1, 20}, {0, 0, 10}));  // a ramp
  g.bake();
  return g;
}

TEST(GroundCover, EveryRayBelowThePromiseMeetsTheGroundFacingIt) {
  Ground g = riverMap();
  const float clearance = 0.4f, reach = 900.0f;
  int promised = 0;
  for (float x = -110; x <= 110; x += 11) {
    for (float z = -180; z <= 120; z += 7.5f) {
      for (float height : {0.5f, 1.7f, 4.0f, 12.0f, 40.0f}) {
        Vector3 eye{x, height, z};
        std::optional<float> closed = g.cover.closedBelow(eye, clearance, reach);
        if (!closed) continue;
        ++promised;
        ASSERT_LT(*closed, 0.0f);
        for (float below : {0.0005f, 0.01f, 0.1f, 0.5f, 1.2f}) {
          float e = *closed - below;
          if (e < -89.9f * kDegree) continue;
          for (int a = 0; a < 48; ++a) {
            float az = static_cast<float>(a) * 7.5f * kDegree;
            Vector3 dir{std::cos(e) * std::cos(az), std::sin(e), std::cos(e) * std::sin(az)};
            std::optional<float> hit = firstHit(g.meshes, eye, dir);
            ASSERT_TRUE(hit) << "a ray from (" << x << ", " << height << ", " << z << ") at " << e / kDegree
                             << " degrees, azimuth " << a * 7.5f << " meets nothing";
            EXPECT_GE(*hit, clearance);
            EXPECT_LE(*hit, reach);
          }
        }
      }
    }
  }
  // The promise is made over most of the map, not only in a corner of it.
  EXPECT_GT(promised, 300);
}

TEST(GroundCover, OverAWideFlatFloorOnlyRaysCloseUnderTheHorizonAreLeftOpen) {
  Ground g;
  g.add(MeshShape::Plane, place({0, 0, 0}, {400, 1, 400}));
  g.bake();
  std::optional<float> closed = g.cover.closedBelow({0, 4, 0}, 0.5f, 900.0f);
  ASSERT_TRUE(closed);
  // 4 m up, 200 m from every edge: the floor is met within it from about 1.1 degrees down.
  EXPECT_GT(*closed, -1.5f * kDegree);
  EXPECT_LT(*closed, -1.1f * kDegree);
  // Nearer the edge, steeper; and no farther than the reach allows.
  std::optional<float> nearEdge = g.cover.closedBelow({190, 4, 0}, 0.5f, 900.0f);
  ASSERT_TRUE(nearEdge);
  EXPECT_LT(*nearEdge, *closed);
  std::optional<float> shortReach = g.cover.closedBelow({0, 4, 0}, 0.5f, 8.0f);
  ASSERT_TRUE(shortReach);
  EXPECT_NEAR(*shortReach, -30.0f * kDegree, 0.1f * kDegree);  // asin(4 / 8)
}

TEST(GroundCover, PromisesNothingWhereTheFloorIsNotKnownBelowTheEye) {
  Ground g = riverMap();
  struct Case {
    const char* what;
    Vector3 eye;
    float clearance;
  };
  const Case cases[] = {
      {"beyond the ground", {300, 5, 0}, 0.4f},
      {"over the ramp where it dips under the grass", {50, 5, -60}, 0.4f},
      {"closer to the floor than the clearance", {-50, 0.3f, -90}, 0.4f},
      {"under the floor", {-50, -1, -90}, 0.4f},
      {"over the pit", {-60, 5, -120}, 0.4f},
      {"out of reach above it", {-50, 1000, -90}, 0.4f},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(g.cover.closedBelow(c.eye, c.clearance, 900.0f)) << c.what;
  }
  // Over the river the bed is the floor, but its banks are near.
  std::optional<float> river = g.cover.closedBelow({-50, 1, 0}, 0.4f, 900.0f);
  if (river) {
    EXPECT_LT(*river, -atan2(5.0f, 10.0f));
  }

  Ground none;
  none.add(MeshShape::Plane, place({0, 0, 0}, {100, 1, 100}, {180, 0, 0}));  // faces down only
  none.bake();
  EXPECT_TRUE(none.cover.empty());
  EXPECT_FALSE(none.cover.closedBelow({0, 5, 0}, 0.4f, 900.0f));
  GroundCover blank;
  blank.build({});
  EXPECT_FALSE(blank.closedBelow({0, 5, 0}, 0.4f, 900.0f));
}

TEST(GroundCover, ABuildStartsAfresh) {
  Ground g = riverMap();
  ASSERT_TRUE(g.cover.closedBelow({-50, 4, -90}, 0.4f, 900.0f));
  Ground far;
  far.add(MeshShape::Plane, place({5000, 0, 0}, {100, 1, 100}));
  std::vector<const MeshData*> only{&far.meshes[0]};
  g.cover.build(only);
  EXPECT_FALSE(g.cover.closedBelow({-50, 4, -90}, 0.4f, 900.0f));
  EXPECT_TRUE(g.cover.closedBelow({5000, 4, 0}, 0.4f, 900.0f));
  g.cover.clear();
  EXPECT_TRUE(g.cover.empty());
}

}  // namespace
