#include <gtest/gtest.h>

#include "hud/MinimapMarkers.h"
#include "hud/StageFade.h"

using convoy::MinimapMarkers;
using engine::Vector2;
using engine::Vector3;

TEST(MinimapWay, TheWayAheadStartsAtTheVehicleAndDropsWhatItHasPassed) {
  // An L-shaped way: east 100 m, then north 100 m.
  const std::vector<Vector3> way{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}};
  float off = -1;
  auto ahead = MinimapMarkers::wayAhead(way, {40, 0, 3}, off);
  ASSERT_EQ(ahead.size(), 4u) << "the vehicle, its foot on the way, the corner, the end";
  EXPECT_FLOAT_EQ(ahead[0].x, 40);
  EXPECT_FLOAT_EQ(ahead[1].x, 40);
  EXPECT_FLOAT_EQ(ahead[1].z, 0);
  EXPECT_FLOAT_EQ(ahead[2].x, 100);
  EXPECT_FLOAT_EQ(off, 3);

  ahead = MinimapMarkers::wayAhead(way, {100, 0, 60}, off);
  ASSERT_EQ(ahead.size(), 2u) << "past the corner only the last leg is left";
  EXPECT_FLOAT_EQ(ahead[1].z, 100);
  EXPECT_NEAR(off, 0, 1e-3);

  MinimapMarkers::wayAhead(way, {40, 0, 50}, off);
  EXPECT_FLOAT_EQ(off, 50) << "a vehicle that has left the way is that far off it";
  EXPECT_EQ(MinimapMarkers::wayAhead({}, {1, 0, 1}, off).size(), 0u);
}

TEST(EdgeArrow, ShownOnlyForATargetOutOfViewAndPointingToIt) {
  const float tanHalf = 0.5773503f;  // 60 degrees of vertical view
  const Vector2 inset{330, 175};
  struct Case {
    const char* what;
    Vector3 inCamera;
    bool edge;
    float angle;  // clockwise from up
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 50}, false, 0},
      {"ahead, inside the frame", {30, 0, 50}, false, 0},
      {"far to the right", {100, 0, 20}, true, 90},
      {"far to the left", {-100, 0, 20}, true, -90},
      {"high above", {0, 100, 10}, true, 0},
      {"behind, to the right", {20, 0, -50}, true, 141.3f},
      {"right behind", {0, 0, -50}, true, 180},
  };
  for (const Case& c : cases) {
    Vector2 place;
    float angle = 0;
    bool edge = MinimapMarkers::edgePlace(c.inCamera, tanHalf, 1.5f, inset, place, angle);
    EXPECT_EQ(edge, c.edge) << c.what;
    if (!edge || !c.edge) continue;
    EXPECT_NEAR(angle, c.angle, 0.5f) << c.what;
    float onEdge = std::hypot(place.x / inset.x, place.y / inset.y);
    EXPECT_NEAR(onEdge, 1.0f, 1e-3f) << c.what << ": on the ellipse, at " << place.x << ", " << place.y;
    EXPECT_NEAR(std::atan2(place.x, -place.y) * 57.29578f, c.angle, 0.5f) << c.what << ": where it points from";
  }
}

TEST(StageFadeOpacity, FromBlackToClear) {
  EXPECT_FLOAT_EQ(convoy::StageFade::opacity(0.8f, 0.8f), 1.0f);
  EXPECT_FLOAT_EQ(convoy::StageFade::opacity(0.4f, 0.8f), 0.5f);
  EXPECT_FLOAT_EQ(convoy::StageFade::opacity(0.0f, 0.8f), 0.0f);
  EXPECT_FLOAT_EQ(convoy::StageFade::opacity(0.5f, 0.0f), 0.0f) << "no length: never covers";
}
