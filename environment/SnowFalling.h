#pragma once
// SnowFalling: turns the rainy transport levels (2, 8 and 15) grey and wet before their first frame:
// the day sun off, a flat grey ambient light, the rain sky and the rain effect on. Other levels keep
// the look their scene gives them.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/SkyMaterial.h"

namespace convoy {

class SnowFalling : public engine::Component {
  CONVOY_COMPONENT(SnowFalling)
  static void describe(engine::TypeBuilder<SnowFalling>& t) {
    t.field("DirectionalLightDay", &SnowFalling::DirectionalLightDay).field("rainCamera", &SnowFalling::rainCamera);
    t.field("rainSkybox", &SnowFalling::rainSkybox);
  }

  engine::Ref<engine::GameObject> DirectionalLightDay;  ///< The day sun.
  engine::Ref<engine::GameObject> rainCamera;           ///< The rain effect.
  engine::SkyMaterial rainSkybox;

  /// The transport level is one of the rainy ones.
  static bool isRainyLevel(int32_t level) { return level == 2 || level == 8 || level == 15; }

  void start() override;
};

}  // namespace convoy
