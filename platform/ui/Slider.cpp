#include "platform/ui/Slider.h"

#include <algorithm>

namespace engine {

void Slider::setValue(float v) {
  float clamped = std::clamp(v, minValue, maxValue);
  if (clamped == value) return;
  value = clamped;
  const Value argument{value};
  onValueChanged.invoke(argument);
}

void Slider::setValueWithoutNotify(float v) { value = std::clamp(v, minValue, maxValue); }

}  // namespace engine
