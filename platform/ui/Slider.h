#pragma once
// A slider: dragging sets `value` within [minValue, maxValue] and runs `onValueChanged` with it.
// It draws itself across its rectangle, left to right: a track, the filled part up to the value
// and a round handle.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Slider : public Component {
  CONVOY_COMPONENT(Slider)
  static void describe(TypeBuilder<Slider>& t) {
    t.field("value", &Slider::value).field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue);
    t.field("interactable", &Slider::interactable).field("onValueChanged", &Slider::onValueChanged);
    t.field("wholeNumbers", &Slider::wholeNumbers).field("trackColor", &Slider::trackColor);
    t.field("fillColor", &Slider::fillColor).field("handleColor", &Slider::handleColor);
  }

  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool interactable = true;
  SceneEvent onValueChanged;
  bool wholeNumbers = false;  ///< The value snaps to whole numbers.
  Color trackColor{0.15f, 0.17f, 0.15f, 0.85f};
  Color fillColor{0.55f, 0.75f, 0.35f, 1};
  Color handleColor{0.95f, 0.95f, 0.92f, 1};

  /// Sets the value (clamped) and, when it changed, runs `onValueChanged`.
  void setValue(float v);
  /// Sets the value without running the event (code that shows a stored volume).
  void setValueWithoutNotify(float v);
  /// The value as a share of the range, 0 to 1.
  float normalizedValue() const;
  /// Sets the value from a share of the range (a drag along the track).
  void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

 private:
  float fit(float v) const;
};

}  // namespace engine
