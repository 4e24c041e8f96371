/*
 * Clamps progress, then shapes it by curve.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Keeps both ends free of rounding.
  if (t == 0.0f || t == 1.0f) return t;
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    // At t = 0.5 this gives 1 - 0.125 = 0.875.
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
  }
  return t;
}

}  // namespace engine
