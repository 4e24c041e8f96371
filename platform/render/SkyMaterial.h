#pragma once
// The sky behind everything: a gradient from the zenith through the horizon to the ground below,
// or a panorama texture (an equirectangular PNG) when one is given. In scene data:
// {"name": ..., "top": [r, g, b], "horizon": [r, g, b], "bottom": [r, g, b], "texture": ...}.
// A gradient sky may have a layer of clouds: "clouds" is how much of the sky they cover (0, the
// default, none; 1 overcast) and "cloudColor" their lit colour.

#include <string>

#include "platform/core/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

struct SkyMaterial {
  std::string name;
  Color top{0.32f, 0.52f, 0.82f, 1};
  Color horizon{0.78f, 0.86f, 0.93f, 1};
  Color bottom{0.42f, 0.40f, 0.38f, 1};
  AssetRef texture;
  float clouds = 0.0f;
  Color cloudColor{0.96f, 0.96f, 0.97f, 1};
  bool operator==(const SkyMaterial&) const = default;
};

template <>
struct FieldTraits<SkyMaterial> : PlainFieldTraits<SkyMaterial> {
  static std::string kind() { return "sky material"; }
  static std::string load(SkyMaterial& m, const nlohmann::json& j, FieldLoad& ctx) {
    m = SkyMaterial{};
    if (!j.is_object()) return "expected {\"top\": [r, g, b], \"horizon\": [...], \"bottom\": [...]}";
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string err;
      if (it.key() == "name") err = FieldTraits<std::string>::load(m.name, it.value(), ctx);
      else if (it.key() == "top") err = FieldTraits<Color>::load(m.top, it.value(), ctx);
      else if (it.key() == "horizon") err = FieldTraits<Color>::load(m.horizon, it.value(), ctx);
      else if (it.key() == "bottom") err = FieldTraits<Color>::load(m.bottom, it.value(), ctx);
      else if (it.key() == "texture") err = FieldTraits<AssetRef>::load(m.texture, it.value(), ctx);
      else if (it.key() == "cloudColor") err = FieldTraits<Color>::load(m.cloudColor, it.value(), ctx);
      else if (it.key() == "clouds") {
        err = FieldTraits<float>::load(m.clouds, it.value(), ctx);
        if (err.empty() && !(m.clouds >= 0.0f && m.clouds <= 1.0f)) err = "expected a cover from 0 to 1";
      }
      else err = "unknown sky key \"" + it.key() + "\"";
      if (!err.empty()) return it.key() + ": " + err;
    }
    return "";
  }
  static std::string text(const SkyMaterial& m) { return m.name.empty() ? "sky" : m.name; }
  static bool assign(SkyMaterial&, std::string_view) { return false; }
};

}  // namespace engine
