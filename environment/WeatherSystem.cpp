/*
 * Reads weather presets from scene data and, on start, applies one of them to the active render
 * settings. The loader fills a preset key by key and returns trouble as text, while start()
 * throws, and does so before it changes any setting.
 */
#include "environment/WeatherSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/MissingReference.h"
#include "platform/core/Random.h"
#include "platform/render/RenderSettings.h"

namespace engine {

std::string FieldTraits<convoy::Weather>::load(convoy::Weather& w, const nlohmann::json& j, FieldLoad& ctx) {
  // Starting from a fresh preset means that keys left out of the JSON take the struct's defaults,
  // not values from an earlier load.
  w = convoy::Weather{};
  if (!j.is_object()) return "expected {\"weatherType\": ..., \"skybox\": {...}, \"skyGradient\": [r, g, b], ...}";
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string err;
    if (it.key() == "weatherType") err = FieldTraits<convoy::WeatherType>::load(w.weatherType, it.value(), ctx);
    else if (it.key() == "skybox") err = FieldTraits<SkyMaterial>::load(w.skybox, it.value(), ctx);
    else if (it.key() == "skyGradient") err = FieldTraits<Color>::load(w.skyGradient, it.value(), ctx);
    else if (it.key() == "equatorGradient") err = FieldTraits<Color>::load(w.equatorGradient, it.value(), ctx);
    else if (it.key() == "groundGradient") err = FieldTraits<Color>::load(w.groundGradient, it.value(), ctx);
    else err = "unknown weather key \"" + it.key() + "\"";
    // Loading stops at the first bad key. The key is put in front, so an error inside a nested
    // value still tells where it came from.
    if (!err.empty()) return it.key() + ": " + err;
  }
  return "";
}

}  // namespace engine

namespace convoy {

void WeatherSystem::start() {
  // An empty list has no preset to choose; the level keeps the look its scene gives it.
  if (weathers.empty()) throw engine::MissingReference("weathers (no preset)");
  // The index is used unchecked below, so it must stay under the size: with three presets, 0 to 2.
  int32_t i = engine().random().range(0, static_cast<int32_t>(weathers.size()));
  const Weather& w = weathers[static_cast<std::size_t>(i)];
  engine::RenderSettings* look = engine::RenderSettings::active(engine());
  if (!look) throw engine::MissingReference("RenderSettings of the scene");
  look->sky = w.skybox;
  look->setTrilightAmbient(w.skyGradient, w.equatorGradient, w.groundGradient);
  // Distant things fade into the preset's own horizon, not the scene's daytime haze.
  look->fogColor = w.skybox.horizon;
}

}  // namespace convoy
