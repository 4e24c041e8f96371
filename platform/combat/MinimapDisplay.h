#pragma once
// MinimapDisplay: a small map in a corner of the screen, centred on the first-person player and
// turned with the view: what lies ahead is up, as the player's arrow always points, every living
// enemy of the combat area a red diamond (the map widens to take in the farthest, so that men
// far off do not pile up on its edge as one), and a white mark on the frame shows where north is. Drawn with the immediate-mode GUI while its object is active, over every
// canvas: it steps aside while one of the `hideUnder` panels is up or an advert card holds the game.

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class CombatArea;

class MinimapDisplay : public Component {
  CONVOY_COMPONENT(MinimapDisplay)
  static void describe(TypeBuilder<MinimapDisplay>& t) {
    t.field("player", &MinimapDisplay::player).field("range", &MinimapDisplay::range);
    t.field("size", &MinimapDisplay::size).field("margin", &MinimapDisplay::margin);
    t.field("background", &MinimapDisplay::background).field("hideUnder", &MinimapDisplay::hideUnder);
    t.field("shown", &MinimapDisplay::shown).field("maxRange", &MinimapDisplay::maxRange);
    t.field("rangeNow", &MinimapDisplay::rangeNow);
  }

  Ref<GameObject> player;  ///< The player's body.
  float range = 60.0f;     ///< Metres from the centre to the map's edge, at the least.
  float maxRange = 200.0f; ///< The map widens to show the farthest living enemy, up to this.
  float rangeNow = 60.0f;  ///< The range drawn in the last frame.
  float size = 170.0f;     ///< Edge of the map on the design screen (960 x 640).
  float margin = 14.0f;    ///< From the top-right corner.
  Color background{0.05f, 0.08f, 0.05f, 0.62f};
  std::vector<Ref<GameObject>> hideUnder;  ///< Panels that, while up, hide the map.
  int32_t shown = 0;       ///< Enemies on the map in the last frame drawn.

  /// Where a world point lands on the map, in screen pixels, for a map of `edge` pixels whose
  /// top-left corner is `corner`: ahead of the player is up, their right is to the right.
  Vector2 toMap(const Vector3& world, Vector2 corner, float edge) const { return toMap(world, corner, edge, range); }
  /// The same for a map reaching `reach` metres from its centre to its edge.
  Vector2 toMap(const Vector3& world, Vector2 corner, float edge, float reach) const;

  /// Where the enemies' diamonds went in the last frame drawn (map pixels from its corner).
  const std::vector<Vector2>& drawnAt() const { return drawnAt_; }

  void onGui() override;

 private:
  Ref<CombatArea> area_;
  std::vector<Vector2> drawnAt_;
};

}  // namespace engine
