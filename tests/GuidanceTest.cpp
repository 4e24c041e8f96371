/*
 * Checks the arithmetic behind the guidance display: trimming a route to what lies ahead, putting
 * an arrow on an ellipse for a target out of view, and the opacity of a fade. The calls take plain
 * values, so no engine is started. The layout test chains three steps: collectControls turns the
 * scene's HUD into rectangles about the screen's centre, edgePlace picks a point in those same
 * coordinates, and clearOf shifts it off the rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameplaySceneSupport.h"

#include "hud/MinimapMarkers.h"
#include "hud/StageFade.h"

using convoy::MinimapMarkers;
using engine::Vector2;
using engine::Vector3;

TEST(MinimapWay, TheWayAheadStartsAtTheVehicleAndDropsWhatItHasPassed) {
  // An L-shaped way: east 100 m, then north 100 m.
  const std::vector<Vector3> way{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}};
  // Starts at -1, which no distance can be, so a call that leaves it unwritten fails the check on
  // it.
  float off = -1;
  auto ahead = MinimapMarkers::wayAhead(way, {40, 0, 3}, off);
  ASSERT_EQ(ahead.size(), 4u) << "the vehicle, its foot on the way, the corner, the end";
  EXPECT_FLOAT_EQ(ahead[0].x, 40);
  EXPECT_FLOAT_EQ(ahead[1].x, 40);
  EXPECT_FLOAT_EQ(ahead[1].z, 0);
  EXPECT_FLOAT_EQ(ahead[2].x, 100);
  EXPECT_FLOAT_EQ(off, 3);

  // The vehicle stands on the way itself, so no separate foot is listed: only the vehicle and the
  // end come back.
  ahead = MinimapMarkers::wayAhead(way, {100, 0, 60}, off);
  ASSERT_EQ(ahead.size(), 2u) << "past the corner only the last leg is left";
  EXPECT_FLOAT_EQ(ahead[1].z, 100);
  EXPECT_NEAR(off, 0, 1e-3);

  // The nearest leg decides: the first is 50 m away and the second 60 m, so off is 50.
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
  // The view reaches 0.577 of the depth upwards and 0.577 * 1.5 = 0.866 sideways: 30 / 50 = 0.6 is
  // inside, 100 / 20 = 5 is not. The 141.3 degrees equal atan2(20, -25), a downward part half as
  // long as the 50 m behind.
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
    // y runs down the screen, so -place.y is up and the bearing comes out clockwise from up, like
    // the angle.
    EXPECT_NEAR(std::atan2(place.x, -place.y) * 57.29578f, c.angle, 0.5f) << c.what << ": where it points from";
  }
}

namespace {

/// Lays out the HUD object `o` inside `parent` (design pixels, y down) as the canvas does and
/// collects what takes a press: buttons, sticks and the images that catch the pointer, from the
/// screen's centre.
void collectControls(const nlohmann::json& o, engine::Rect parent, std::vector<engine::Rect>& out) {
  // An object without a UiRect passes its parent's rectangle on to its children unchanged.
  engine::Rect r = parent;
  bool control = false;
  for (const nlohmann::json& c : o.value("components", nlohmann::json::array())) {
    std::string type = c["type"];
    if (type == "UiRect") {
      float ax0 = c["anchorMin"][0], ay0 = c["anchorMin"][1], ax1 = c["anchorMax"][0], ay1 = c["anchorMax"][1];
      // With equal anchors sizeDelta is the whole size; with anchors 0 and 1 it is added to the
      // parent's, so -20 in 960 gives 940.
      float w = (ax1 - ax0) * parent.width + c["sizeDelta"][0].get<float>();
      float h = (ay1 - ay0) * parent.height + c["sizeDelta"][1].get<float>();
      // Finds the pivot point first, then steps back to the corner. Anchors and pivot at 1, width
      // 80 and offset -10 in 960 put the pivot at 950 and the left side at 870.
      float px = parent.x + parent.width * (ax0 + (ax1 - ax0) * c["pivot"][0].get<float>()) + c["anchoredPosition"][0].get<float>();
      float py = parent.y + parent.height * (ay0 + (ay1 - ay0) * c["pivot"][1].get<float>()) + c["anchoredPosition"][1].get<float>();
      r = {px - w * c["pivot"][0].get<float>(), py - h * c["pivot"][1].get<float>(), w, h};
    }
    if (type == "Button" || type == "Joystick" || (type == "Image" && c.value("raycastTarget", true))) control = true;
  }
  // Decided after the loop, so the order of components does not matter. Anything of a quarter of
  // the screen or more is left out, as a full-screen catcher would leave the arrow no room; its
  // children are still visited.
  if (control && r.width * r.height < 960 * 640 * 0.25f) out.push_back({r.x - 480, r.y - 320, r.width, r.height});
  for (const nlohmann::json& child : o.value("children", nlohmann::json::array())) collectControls(child, r, out);
}

}  // namespace

TEST(EdgeArrow, KeepsClearOfEveryControlInEveryVehiclesLayout) {
  // What is on screen while each kind of vehicle is driven: the pause, camera, reset and horn
  // buttons and the map in all of them, and the vehicle's own controls.
  struct Layout {
    const char* vehicle;
    const char* controls;
  };
  const Layout layouts[] = {{"land", "HUD/Zevcontrol"}, {"helicopter", "HUD/Helicontrol"}, {"ship", "HUD/submarineControls"}};
  const engine::Rect screen{0, 0, 960, 640};
  const Vector2 inset{330, 175};
  for (const Layout& l : layouts) {
    std::vector<engine::Rect> controls;
    for (const char* always : {"HUD/gp_1", "HUD/gp_2", "HUD/gp_4", "HUD/MapTransport"}) {
      collectControls(scenetest::sceneObject(always), screen, controls);
    }
    // Without this count a vehicle whose own controls yielded no rectangles would pass on the
    // shared ones alone.
    std::size_t shared = controls.size();
    collectControls(scenetest::sceneObject(l.controls), screen, controls);
    ASSERT_GT(controls.size(), shared) << l.vehicle << ": its controls are laid out";
    for (int degrees = 0; degrees < 360; degrees += 2) {
      float a = static_cast<float>(degrees) * 0.01745329f;
      Vector2 place;
      // 100 sideways over a depth of 0.2 is a slope of 500, out of view at every angle tried.
      float angle = 0;
      // A target far off to that side, seen from the camera (x right, y up, just behind).
      ASSERT_TRUE(MinimapMarkers::edgePlace({std::sin(a) * 100, std::cos(a) * 100, 0.2f}, 0.577f, 1.5f, inset, place, angle));
      Vector2 at = MinimapMarkers::clearOf(place, controls);
      engine::Rect reach{at.x + MinimapMarkers::kArrowReach.x, at.y + MinimapMarkers::kArrowReach.y,
                         MinimapMarkers::kArrowReach.width, MinimapMarkers::kArrowReach.height};
      for (const engine::Rect& c : controls) {
        EXPECT_TRUE(engine::Rect::intersection(reach, c).empty())
            << l.vehicle << ", target at " << degrees << " degrees: the arrow at " << at.x << ", " << at.y
            << " meets a control at " << c.x << ", " << c.y << " (" << c.width << " x " << c.height << ")";
      }
      // Keeps clearOf from meeting the check above by pulling the arrow in to the middle.
      EXPECT_GT(std::hypot(at.x, at.y), 100.0f) << l.vehicle << ", " << degrees << " degrees: still out towards the edge";
    }
  }
}

// The first argument runs down towards 0 and is taken as a share of the second: 0.4 of 0.8 is half
// covered.
TEST(StageFadeOpacity, FromBlackToClear) {
  EXPECT_FLOAT_EQ(convoy::StageFade::opacity(0.8f, 0.8f), 1.0f);
  EXPECT_FLOAT_EQ(convoy::StageFade::opacity(0.4f, 0.8f), 0.5f);
  EXPECT_FLOAT_EQ(convoy::StageFade::opacity(0.0f, 0.8f), 0.0f);
  EXPECT_FLOAT_EQ(convoy::StageFade::opacity(0.5f, 0.0f), 0.0f) << "no length: never covers";
}
