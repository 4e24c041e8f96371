#pragma once
// A surface: a colour, optionally a texture, lit by the sun and the ambient light unless unlit.
// Renderers hold a list of them; a vehicle's paint swaps one slot. In scene data a material is
// either a colour [r, g, b(, a)] or {"name": ..., "color": [...], "texture": ..., "unlit": true}.
// A colour with alpha below 1 is see-through. A surface ("surface": PNG, "surfaceSize": [u, v]
// metres) is the detail of a material drawn at the medium and high qualities: laid over each face
// a whole number of times, as near its size in metres as fits, and scaled so that its average is
// the material's colour (which the low quality draws alone).

#include <string>

#include "platform/core/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector2.h"

namespace engine {

struct Material {
  std::string name;  ///< For people and scripts; not used for drawing.
  Color color;
  AssetRef texture;  ///< PNG under the assets folder, or none.
  bool unlit = false;
  /// A water surface: drawn by the window's water program (waves, the sky reflected), its colour
  /// the water's own under the sky.
  bool water = false;
  AssetRef surface{};               ///< PNG under the assets folder, or none.
  Vector2 surfaceSize{4.0f, 4.0f};  ///< Metres one repeat of the surface covers, across and up a face.
  /// Drawn blended over what is behind it, after everything opaque.
  bool seeThrough() const { return color.a < 0.999f; }
  bool operator==(const Material&) const = default;
};

template <>
struct FieldTraits<Material> : PlainFieldTraits<Material> {
  static std::string kind() { return "material"; }
  static std::string load(Material& m, const nlohmann::json& j, FieldLoad& ctx) {
    m = Material{};
    if (j.is_array()) return FieldTraits<Color>::load(m.color, j, ctx);
    if (!j.is_object()) return "expected a colour or {\"color\": [r, g, b], \"texture\": ...}";
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string err;
      if (it.key() == "name") err = FieldTraits<std::string>::load(m.name, it.value(), ctx);
      else if (it.key() == "color") err = FieldTraits<Color>::load(m.color, it.value(), ctx);
      else if (it.key() == "texture") err = FieldTraits<AssetRef>::load(m.texture, it.value(), ctx);
      else if (it.key() == "unlit") err = FieldTraits<bool>::load(m.unlit, it.value(), ctx);
      else if (it.key() == "water") err = FieldTraits<bool>::load(m.water, it.value(), ctx);
      else if (it.key() == "surface") err = FieldTraits<AssetRef>::load(m.surface, it.value(), ctx);
      else if (it.key() == "surfaceSize") {
        err = FieldTraits<Vector2>::load(m.surfaceSize, it.value(), ctx);
        if (err.empty() && !(m.surfaceSize.x > 0.0f && m.surfaceSize.y > 0.0f)) err = "expected two sizes above 0";
      }
      else err = "unknown material key \"" + it.key() + "\"";
      if (!err.empty()) return it.key() + ": " + err;
    }
    return "";
  }
  static std::string text(const Material& m) { return m.name.empty() ? FieldTraits<Color>::text(m.color) : m.name; }
  static bool assign(Material&, std::string_view) { return false; }
};

}  // namespace engine
