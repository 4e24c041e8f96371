#pragma once
// The look of a scene: its sky, the ambient light (one flat colour, or three colours from the sky,
// the horizon and the ground) and the fog. A scene holds one; without it the defaults below apply.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/SkyMaterial.h"

namespace engine {

class Engine;

enum class AmbientMode { Flat, Trilight };
template <>
struct EnumNames<AmbientMode> {
  static constexpr std::array<std::string_view, 2> names{"Flat", "Trilight"};
};

class RenderSettings : public Component {
  CONVOY_COMPONENT(RenderSettings)
  static void describe(TypeBuilder<RenderSettings>& t) {
    t.field("sky", &RenderSettings::sky).field("ambientMode", &RenderSettings::ambientMode);
    t.field("ambientLight", &RenderSettings::ambientLight).field("ambientSkyColor", &RenderSettings::ambientSkyColor);
    t.field("ambientEquatorColor", &RenderSettings::ambientEquatorColor);
    t.field("ambientGroundColor", &RenderSettings::ambientGroundColor);
    t.field("fog", &RenderSettings::fog).field("fogColor", &RenderSettings::fogColor);
    t.field("fogStartDistance", &RenderSettings::fogStartDistance);
    t.field("fogEndDistance", &RenderSettings::fogEndDistance);
  }

  SkyMaterial sky;
  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientLight{0.4f, 0.4f, 0.42f, 1};  ///< Flat mode.
  Color ambientSkyColor{0.50f, 0.56f, 0.66f, 1};
  Color ambientEquatorColor{0.40f, 0.40f, 0.40f, 1};
  Color ambientGroundColor{0.24f, 0.22f, 0.20f, 1};
  bool fog = false;
  Color fogColor{0.72f, 0.78f, 0.84f, 1};
  float fogStartDistance = 60.0f;
  float fogEndDistance = 400.0f;

  /// Sets one flat ambient colour.
  void setFlatAmbient(Color c) {
    ambientMode = AmbientMode::Flat;
    ambientLight = c;
  }
  /// Sets the three ambient colours.
  void setTrilightAmbient(Color skyColor, Color equator, Color ground) {
    ambientMode = AmbientMode::Trilight;
    ambientSkyColor = skyColor;
    ambientEquatorColor = equator;
    ambientGroundColor = ground;
  }

  /// The scene's settings: the first active ones, or null.
  static RenderSettings* active(Engine& engine);
};

}  // namespace engine
