/*
 * callDay_lightSystem starts a timed sequence whose one effect is to raise limitTill_now, and
 * update does nothing until that flag is set; from then on each frame adjusts the light first and
 * turns the sun second.
 */
#include "levelplay/LevelTimer_System.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"

namespace convoy {

void LevelTimer_System::callDay_lightSystem() { startSequence(daylightDelay()); }

engine::Sequence LevelTimer_System::daylightDelay() {
  co_await engine::wait(directionalLight_Rotation_TimingLevel);
  limitTill_now = true;
}

void LevelTimer_System::update() {
  if (!limitTill_now) return;
  engine::Transform& sun = directionalLight->transform();
  engine::Light* light = directionalLight->getComponent<engine::Light>();
  if (!light) throw engine::MissingReference("directionalLight (no Light on it)");
  float pitch = sun.eulerAngles().x;
  if (pitch < 90.0f && !toggle_sunlight) {
    light->intensity += factor_ForIntensity;
  } else {
    light->intensity -= factor_ForIntensity;
  }
  // With dividingFactor 2, a 0.02 s frame turns the sun 0.01 degrees.
  sun.rotate(engine::Vector3{engine().time().deltaTime() / dividingFactor, 0.0f, 0.0f}, engine::Space::Self);
  if (sun.eulerAngles().x == 90.0f) toggle_sunlight = true;
}

}  // namespace convoy
