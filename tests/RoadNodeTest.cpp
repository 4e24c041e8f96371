#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "app/GameTypes.h"
#include "levelplay/RoadNode.h"

using namespace engine;
using convoy::RoadNode;

namespace {

/// Two roads a block apart: South Road from A (0, 0) to B (200, 0), and North Road from C (100, 30)
/// up to D (100, 200), joined to South Road only at its east end, through E (200, 200). A vehicle
/// on South Road at x 100 is nearer C, across the block, than either end of its own road.
struct Blocks : physicstest::PhysicsFixture {
  Blocks() {
    registerGameTypes(engine.types());
    RoadNode& a = node("A", 0, 0);
    RoadNode& b = node("B", 200, 0);
    RoadNode& c = node("C", 100, 30);
    RoadNode& d = node("D", 100, 200);
    RoadNode& e = node("E", 200, 200);
    link(a, b);
    link(c, d);
    link(d, e);
    link(e, b);
  }
  RoadNode& node(const char* name, float x, float z) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition({x, 0, z});
    return o.addComponent<RoadNode>();
  }
  static void link(RoadNode& p, RoadNode& q) {
    p.links.emplace_back(&q.gameObject());
    q.links.emplace_back(&p.gameObject());
  }
};

}  // namespace

TEST_F(Blocks, TheWayStartsOnTheRoadTheVehicleIsOnNotAcrossTheBlock) {
  struct Case {
    Vector3 from, facing;
  } cases[] = {
      {{100, 0, 2.5f}, {1, 0, 0}},   // in its lane, facing east
      {{100, 0, -4.0f}, {1, 0, 0}},  // on the verge
      {{100, 0, 2.5f}, {-1, 0, 0}},  // facing west: still along its own road
  };
  for (const Case& c : cases) {
    std::vector<Vector3> way = RoadNode::plan(engine, c.from, {100, 0, 190}, false, c.facing);
    ASSERT_GE(way.size(), 3u);
    // Every point up to the east end of South Road lies on it (z 0), until the way turns north at B.
    std::size_t i = 1;
    for (; i < way.size() && std::abs(way[i].x - 200.0f) > 0.5f; ++i) {
      EXPECT_NEAR(way[i].z, 0.0f, 0.5f) << "point " << i << " of the way from x " << c.from.x << " z " << c.from.z;
    }
    ASSERT_LT(i, way.size()) << "the way turns north at B";
    EXPECT_NEAR(way[i].z, 0.0f, 0.5f);
  }
}
