#pragma once
// A slider: dragging sets `value` within [minValue, maxValue] and runs `onValueChanged` with it.

#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace engine {

class Slider : public Component {
  CONVOY_COMPONENT(Slider)
  static void describe(TypeBuilder<Slider>& t) {
    t.field("value", &Slider::value).field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue);
    t.field("interactable", &Slider::interactable).field("onValueChanged", &Slider::onValueChanged);
  }

  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool interactable = true;
  SceneEvent onValueChanged;

  /// Sets the value (clamped) and, when it changed, runs `onValueChanged`.
  void setValue(float v);
  /// Sets the value without running the event (code that shows a stored volume).
  void setValueWithoutNotify(float v);
};

}  // namespace engine
