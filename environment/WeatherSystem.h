#pragma once
// WeatherSystem: picks one of the level's weather presets at random when the level starts and sets
// the scene's sky and its three-colour ambient light from it; the fog takes the sky's horizon
// colour, so that the distance matches the sky of the preset (a night is not hazed in day-white).

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/SkyMaterial.h"

namespace convoy {

/// The values are the game's own numbering, not the order the presets are listed in.
enum class WeatherType : int32_t { Sunny = 0, Cloudy = 1, Night = 2, Rainy = 3, ThickClouds = 4 };

/// One preset, edited in the scene.
struct Weather {
  WeatherType weatherType = WeatherType::Sunny;  ///< A label only; the choice does not look at it.
  engine::SkyMaterial skybox;
  engine::Color skyGradient{0.5f, 0.56f, 0.66f, 1};      ///< Ambient light from above.
  engine::Color equatorGradient{0.4f, 0.4f, 0.4f, 1};    ///< Ambient light from the horizon.
  engine::Color groundGradient{0.24f, 0.22f, 0.2f, 1};   ///< Ambient light from below.
  bool operator==(const Weather&) const = default;
};

class WeatherSystem : public engine::Component {
  CONVOY_COMPONENT(WeatherSystem)
  static void describe(engine::TypeBuilder<WeatherSystem>& t) { t.field("weathers", &WeatherSystem::weathers); }

  std::vector<Weather> weathers;

  void start() override;
};

}  // namespace convoy

namespace engine {

template <>
struct EnumNames<convoy::WeatherType> {
  static constexpr std::array<std::string_view, 5> names{"Sunny", "Cloudy", "Night", "Rainy", "ThickClouds"};
};

template <>
struct FieldTraits<convoy::Weather> : PlainFieldTraits<convoy::Weather> {
  static std::string kind() { return "weather preset"; }
  static std::string load(convoy::Weather& w, const nlohmann::json& j, FieldLoad& ctx);
  static std::string text(const convoy::Weather& w) { return FieldTraits<convoy::WeatherType>::text(w.weatherType); }
  static bool assign(convoy::Weather&, std::string_view) { return false; }
};

}  // namespace engine
