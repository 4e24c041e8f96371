#pragma once
// EnemyMarkers: far off an enemy is a few pixels tall, and at night a dark shape on a dark
// ground. The nearest living enemies the player can see (in front of the camera, inside the
// picture, with nothing solid in between their chest or their head and the eye) each get a small red diamond with a dark rim over
// their heads, drawn with the immediate-mode GUI. An enemy behind a wall gets none: the marks
// show what is in view, they do not see through cover. A man whose mark would cover a nearer
// one's gets none (the nearer mark shows where both stand). The marks are drawn over every canvas, so
// they step aside while one of the `hideUnder` panels is up or an advert card holds the game.

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector2.h"
#include "platform/render/Camera.h"

namespace engine {

class CombatArea;

class EnemyMarkers : public Component {
  CONVOY_COMPONENT(EnemyMarkers)
  static void describe(TypeBuilder<EnemyMarkers>& t) {
    t.field("camera", &EnemyMarkers::camera).field("count", &EnemyMarkers::count);
    t.field("size", &EnemyMarkers::size).field("color", &EnemyMarkers::color);
    t.field("marked", &EnemyMarkers::marked).field("hideUnder", &EnemyMarkers::hideUnder);
    t.field("scope", &EnemyMarkers::scope).field("scopeWindow", &EnemyMarkers::scopeWindow);
  }

  Ref<Camera> camera;   ///< The first-person camera.
  int32_t count = 3;    ///< Enemies marked at most, nearest first.
  float size = 14.0f;   ///< Edge of a mark on the design screen (960 x 640).
  Color color{0.95f, 0.18f, 0.12f, 0.95f};
  int32_t marked = 0;   ///< Marks drawn in the last frame (scripts look).
  std::vector<Ref<GameObject>> hideUnder;  ///< Panels that, while up, hide the marks.
  Ref<GameObject> scope;  ///< The scope's overlay: while it shows, marks fall only in its window,
  Vector2 scopeWindow{460, 460};  ///< this wide and high in the middle of the design screen.

  /// Nothing of the fight is drawn over the panels now: one of `panels` is up, or the game is
  /// held under an advert card.
  static bool covered(Engine& engine, const std::vector<Ref<GameObject>>& panels);

  /// Where a world point shows on a screen of `width` x `height` pixels (y down) through
  /// `camera`; false when it is behind the camera or outside the picture.
  static bool toScreen(const Camera& camera, const Vector3& world, float width, float height, Vector2& out);

  void onGui() override;

 private:
  Ref<CombatArea> area_;
};

}  // namespace engine
