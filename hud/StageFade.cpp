/*
 * Counts a fade down in game time and sets the cover image's alpha from the time left after each
 * step.
 */
#include "hud/StageFade.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace convoy {

float StageFade::opacity(float remaining, float seconds) {
  // A zero or negative duration counts as clear, which also avoids dividing by zero.
  if (!(seconds > 0.0f)) return 0.0f;
  return std::clamp(remaining / seconds, 0.0f, 1.0f);
}

void StageFade::Play() {
  remaining = std::max(seconds, 0.0f);
  fading = remaining > 0.0f;
  show();
}

void StageFade::start() { show(); }

void StageFade::update() {
  if (remaining <= 0.0f) return;
  remaining = std::max(remaining - engine().time().deltaTime(), 0.0f);
  fading = remaining > 0.0f;
  show();
}

void StageFade::show() {
  engine::Image& image = cover.require();
  image.color.a = opacity(remaining, seconds);
}

}  // namespace convoy
