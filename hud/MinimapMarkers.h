#pragma once
// MinimapMarkers: the moving marks on the transport map and the guidance that goes with them: the
// player's vehicle (an arrow turned to its heading), the target the mission asks for now (the
// parking, or the checkpoint gate to pass first), the way there drawn on the plan along the road
// graph (over the water for the ship, straight for the helicopter), and an arrow at the edge of
// the screen that points to the target while it is out of view. The plan shows the map from above
// with north up; `mapMin` and `mapMax` are the world's x and z at the plan's corners.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace convoy {

class MinimapMarkers : public engine::Component {
  CONVOY_COMPONENT(MinimapMarkers)
  static void describe(engine::TypeBuilder<MinimapMarkers>& t);

  engine::Vector2 mapMin{-200, -220};  ///< World x and z at the plan's west and south edges (m).
  engine::Vector2 mapMax{200, 220};    ///< World x and z at its east and north edges (m).
  engine::Vector2 planSize{150, 165};  ///< The plan's size (design pixels).
  engine::Ref<engine::GameObject> playerMarker;  ///< Placed by its pivot; points up at heading 0.
  engine::Ref<engine::GameObject> targetMarker;
  /// The pieces the way is drawn with, in order (thin images on the plan, pivot at their left
  /// middle); a way with more bends than pieces is drawn straight over its last stretch.
  std::vector<engine::Ref<engine::GameObject>> routeParts;
  float routeWidth = 3.0f;  ///< Of a piece of the way (design pixels).
  /// The arrow at the screen's edge: placed from the screen's centre (design pixels); its
  /// `edgePointer` child is turned to the target (pointing up at 0), `edgeDistance` says how far.
  engine::Ref<engine::GameObject> edgeArrow, edgePointer;
  engine::Ref<engine::Text> edgeDistance;
  engine::Vector2 edgeInset{330, 175};  ///< Half-axes of the ellipse the edge arrow runs round (design pixels).

  // Written every frame: where the marks stand on the plan (design pixels from its top-left
  // corner), which way the player's points (degrees clockwise from north), how many pieces of
  // the way are drawn, and whether the target is in view (else the edge arrow points to it).
  float playerOnPlanX = 0, playerOnPlanY = 0, playerHeading = 0;
  float targetOnPlanX = 0, targetOnPlanY = 0;
  int32_t routeShown = 0;
  bool targetInView = false;
  float edgeAngle = 0;  ///< The edge arrow's direction, degrees clockwise from up.

  /// A world point (x, z) on the plan.
  engine::Vector2 onPlan(float x, float z) const;

  /// What the player is sent to now, the one target the marker, the way and the edge arrow show:
  /// the checkpoint gate of a chain still being passed, or else the first of the level's parking
  /// targets that is shown.
  static engine::GameObject* currentTarget(engine::Engine& engine);
  /// The way drawn on the plan, as last planned (world points, on the ground).
  const std::vector<engine::Vector3>& way() const { return way_; }

  /// The rest of `way` for a vehicle at `at`: from the nearest point of the way on. `offBy` is
  /// how far the vehicle is from the way (m, on the ground).
  static std::vector<engine::Vector3> wayAhead(const std::vector<engine::Vector3>& way, engine::Vector3 at, float& offBy);

  /// Where the edge arrow goes for a target at `inCamera` (the camera's own frame: x right, y up,
  /// z ahead), with the camera's vertical half angle's tangent and the screen's aspect: false when
  /// the target is in view. `place` is from the screen's centre, y down, on the ellipse `inset`;
  /// `angle` is degrees clockwise from up.
  static bool edgePlace(engine::Vector3 inCamera, float tanHalfFov, float aspect, engine::Vector2 inset,
                        engine::Vector2& place, float& angle);

  /// The edge arrow's reach round its place (design pixels, from its centre, y down): the disc
  /// and the distance under it.
  static constexpr engine::Rect kArrowReach{-59, -34, 118, 92};

  /// `place` (from the screen's centre, y down) drawn in along its line towards the centre until
  /// the arrow's reach meets none of `controls` (rectangles in the same frame): a button under the
  /// arrow would hide the distance, and the arrow would hide the button.
  static engine::Vector2 clearOf(engine::Vector2 place, const std::vector<engine::Rect>& controls);

  void lateUpdate() override;

 private:
  /// The HUD's controls on screen now, in the edge arrow's frame.
  std::vector<engine::Rect> controlsOnScreen() const;
  void showWay(engine::GameObject* vehicle, engine::GameObject* target);
  void showEdgeArrow(engine::GameObject* target);
  void drawPiece(engine::GameObject& piece, engine::Vector2 from, engine::Vector2 to) const;

  std::vector<engine::Vector3> way_;
  const engine::GameObject* plannedTarget_ = nullptr;
  const engine::GameObject* plannedVehicle_ = nullptr;
  double plannedAt_ = -1e9;
};

}  // namespace convoy
