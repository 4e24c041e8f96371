#pragma once
// MinimapMarkers: the moving marks on the transport map: the player's vehicle (an arrow turned to
// its heading) and the parking target the mission asks for now. The plan shows the map from
// above with north up; `mapMin` and `mapMax` are the world's x and z at the plan's corners.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector2.h"

namespace convoy {

class MinimapMarkers : public engine::Component {
  CONVOY_COMPONENT(MinimapMarkers)
  static void describe(engine::TypeBuilder<MinimapMarkers>& t) {
    t.field("mapMin", &MinimapMarkers::mapMin).field("mapMax", &MinimapMarkers::mapMax);
    t.field("planSize", &MinimapMarkers::planSize);
    t.field("playerMarker", &MinimapMarkers::playerMarker).field("targetMarker", &MinimapMarkers::targetMarker);
    t.field("playerOnPlanX", &MinimapMarkers::playerOnPlanX).field("playerOnPlanY", &MinimapMarkers::playerOnPlanY);
    t.field("playerHeading", &MinimapMarkers::playerHeading);
    t.field("targetOnPlanX", &MinimapMarkers::targetOnPlanX).field("targetOnPlanY", &MinimapMarkers::targetOnPlanY);
  }

  engine::Vector2 mapMin{-200, -220};  ///< World x and z at the plan's west and south edges (m).
  engine::Vector2 mapMax{200, 220};    ///< World x and z at its east and north edges (m).
  engine::Vector2 planSize{150, 165};  ///< The plan's size (design pixels).
  engine::Ref<engine::GameObject> playerMarker;  ///< Placed by its pivot; points up at heading 0.
  engine::Ref<engine::GameObject> targetMarker;

  // Written every frame: where the marks stand on the plan (design pixels from its top-left
  // corner) and which way the player's points (degrees clockwise from north).
  float playerOnPlanX = 0, playerOnPlanY = 0, playerHeading = 0;
  float targetOnPlanX = 0, targetOnPlanY = 0;

  /// A world point (x, z) on the plan.
  engine::Vector2 onPlan(float x, float z) const;

  void lateUpdate() override;
};

}  // namespace convoy
