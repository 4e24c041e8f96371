#pragma once
// StageFade: a screen-wide cover that comes up black and clears over `seconds`, so that a change
// of vehicle reads as a cut to the new one instead of a model swapped in view. It never catches
// the pointer and sits under the panels, so the stage briefing that follows reads over it.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace convoy {

class StageFade : public engine::Component {
  CONVOY_COMPONENT(StageFade)
  static void describe(engine::TypeBuilder<StageFade>& t) {
    t.field("cover", &StageFade::cover).field("seconds", &StageFade::seconds).field("remaining", &StageFade::remaining);
    t.field("fading", &StageFade::fading);
    t.op("Play", &StageFade::Play);
  }

  engine::Ref<engine::Image> cover;  ///< The screen-wide image whose opacity is faded.
  float seconds = 0.8f;              ///< From black to clear (game time).
  float remaining = 0.0f;            ///< Run time: what is left of the fade (0: clear).
  bool fading = false;               ///< Run time: a fade is under way.

  /// Starts the fade from black.
  void Play();
  /// The cover's opacity for `remaining` of `seconds` left: 1 at the start, 0 at the end.
  static float opacity(float remaining, float seconds);

  void start() override;
  void update() override;

 private:
  void show();
};

}  // namespace convoy
