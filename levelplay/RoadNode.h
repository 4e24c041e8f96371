#pragma once
// RoadNode: one point of the map's road graph (a crossing, a road's end, a point a level's route
// passes), written with the map by tools/scenes/level1_roadgraph.py. The autopilot plans over
// these: land vehicles over the land nodes, the ship over the water nodes.

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace engine {
class Engine;
}

namespace convoy {

class RoadNode : public engine::Component {
  CONVOY_COMPONENT(RoadNode)
  static void describe(engine::TypeBuilder<RoadNode>& t) {
    t.field("links", &RoadNode::links).field("water", &RoadNode::water);
  }

  std::vector<engine::Ref<engine::GameObject>> links;  ///< Neighbours one can drive (or sail) to straight.
  bool water = false;                                   ///< In the river: for the ship only.

  /// The shortest way over the graph's nodes of the kind `water` from near `from` to near `to`,
  /// as ground points (x, z in a Vector3's x and z), starting at `from` and ending at `to`. On
  /// land, from on or beside a road (within 8 m of a link), it goes along the nearest link to
  /// either of its ends, never across to a node the
  /// vehicle cannot drive to straight; otherwise (and at sea) a first node behind the start is
  /// left out. A last node beyond the goal is left out, so the way
  /// does not double back. Leaving the start against `facing` (when given) costs a detour's length, so a
  /// long vehicle that faces one way is not sent to turn on the spot. Without nodes of that kind
  /// the way is the straight line.
  static std::vector<engine::Vector3> plan(engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                           bool water, engine::Vector3 facing = {});

  /// A place on a land link of the graph, as ground points.
  struct Place {
    engine::Vector3 point;      ///< On the link's line (y 0).
    engine::Vector3 direction;  ///< Along the link, the way nearer to the facing asked for (unit, y 0).
    engine::Vector3 from, to;   ///< The link's two ends, `direction` pointing from `from` to `to`.
    float distance = 0.0f;      ///< From the point asked about, across the ground (m).
  };
  /// The nearest point on any land link to `at`, facing along the link the way nearer `facing`;
  /// none when the graph has no land links.
  static std::optional<Place> nearestRoad(engine::Engine& engine, engine::Vector3 at, engine::Vector3 facing);
};

}  // namespace convoy
