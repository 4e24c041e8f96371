#pragma once
// LevelTimer_System: daylight. After a delay it turns the sun slowly about its own x axis,
// brightening it until it stands at the top and dimming it from then on.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class LevelTimer_System : public engine::Component {
  CONVOY_COMPONENT(LevelTimer_System)
  static void describe(engine::TypeBuilder<LevelTimer_System>& t) {
    t.field("directionalLight", &LevelTimer_System::directionalLight);
    t.field("directionalLight_Rotation_TimingLevel", &LevelTimer_System::directionalLight_Rotation_TimingLevel);
    t.field("dividingFactor", &LevelTimer_System::dividingFactor);
    t.field("factor_ForIntensity", &LevelTimer_System::factor_ForIntensity);
    t.field("limitTill_now", &LevelTimer_System::limitTill_now).field("toggle_sunlight", &LevelTimer_System::toggle_sunlight);
    t.op("callDay_lightSystem", &LevelTimer_System::callDay_lightSystem);
  }

  engine::Ref<engine::GameObject> directionalLight;  ///< The sun (carries a Light).
  float directionalLight_Rotation_TimingLevel = 0.0f;  ///< Delay in seconds before it moves.
  float dividingFactor = 1.0f;       ///< The sun turns by frame time / this, in degrees per frame.
  float factor_ForIntensity = 0.0f;  ///< Intensity added or removed per frame.
  bool limitTill_now = false;        ///< The sun is moving.
  bool toggle_sunlight = false;      ///< The sun has passed its highest point: it only dims.

  void callDay_lightSystem();
  void update() override;

 private:
  engine::Sequence daylightDelay();
};

}  // namespace convoy
