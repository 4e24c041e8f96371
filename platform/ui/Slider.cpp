/*
 * Clamps a slider's new value to its range, rounding it if asked, and runs the event from setValue
 * only when the result differs.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::fit(float v) const {
  // Sorting the ends keeps std::clamp's lo <= hi rule when minValue exceeds maxValue.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float clamped = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::setValue(float v) {
  float fitted = fit(v);
  if (fitted == value) return;
  value = fitted;
  const Value argument{value};
  onValueChanged.invoke(argument);
}

void Slider::setValueWithoutNotify(float v) { value = fit(v); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

}  // namespace engine
