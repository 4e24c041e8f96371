/*
 * On start, swaps the scene's daylight for a rain look when the stored transport level is a rainy
 * one; on other levels it returns before touching anything.
 */
#include "environment/SnowFalling.h"

#include "platform/core/Engine.h"
#include "platform/core/MissingReference.h"
#include "platform/core/PreferenceStore.h"
#include "platform/render/RenderSettings.h"
#include "state/GameConstants.h"

namespace convoy {

void SnowFalling::start() {
  // Without a stored level this gives 1, which is not rainy, so the scene's look stays.
  int32_t level = engine().prefs().getInt(GameConstants::currentLevelPref_transport, 1);
  if (!isRainyLevel(level)) return;
  DirectionalLightDay->setActive(false);
  engine::RenderSettings* look = engine::RenderSettings::active(engine());
  if (!look) throw engine::MissingReference("RenderSettings of the scene");
  look->setFlatAmbient(engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
  look->sky = rainSkybox;
  look->fogColor = rainSkybox.horizon;  // the distance greys into the rain
  rainCamera->setActive(true);
}

}  // namespace convoy
