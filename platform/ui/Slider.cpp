#include "platform/ui/Slider.h"

#include <algorithm>

namespace engine {

void Slider::setValue(float v) {
  float clamped = std::clamp(v, minValue, maxValue);
  if (clamped == value) return;
  value = clamped;
  onValueChanged.invoke(Value{value});
}

void Slider::setValueWithoutNotify(float v) { value = std::clamp(v, minValue, maxValue); }

}  // namespace engine
