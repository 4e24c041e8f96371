#pragma once
// A rain effect: while its object is active, the window draws falling streaks over the picture of
// every camera (a screen-space layer, cheap enough for a software renderer on two cores), and
// drops land on the ground round the camera (at the medium and high qualities).
// Headless it is only data.

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class RainEffect : public Component {
  CONVOY_COMPONENT(RainEffect)
  static void describe(TypeBuilder<RainEffect>& t) {
    t.field("drops", &RainEffect::drops).field("color", &RainEffect::color).field("speed", &RainEffect::speed);
    t.field("length", &RainEffect::length).field("width", &RainEffect::width).field("slant", &RainEffect::slant);
    t.field("splashes", &RainEffect::splashes).field("ground", &RainEffect::ground);
  }

  int32_t drops = 700;                     ///< Streaks on screen at once.
  Color color{0.78f, 0.82f, 0.88f, 0.45f};  ///< Alpha below 1 lets the picture show through.
  float speed = 1.6f;                       ///< Screen heights per second of game time.
  float length = 0.06f;                     ///< Streak length, in screen heights.
  float width = 2.0f;                       ///< Streak width, in pixels.
  float slant = 0.12f;                      ///< Sideways drift per unit of fall (wind).
  int32_t splashes = 90;                    ///< Drops seen landing at once in a 30 m square round the view.
  float ground = 0.02f;                     ///< Height they land at (m): the level's ground.
};

}  // namespace engine
