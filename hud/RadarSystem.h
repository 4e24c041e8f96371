#pragma once
// RadarSystem: the submarine mission's radar on the HUD. The level flow switches it off and on with
// the pause; its drawing comes with the submarine mission.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class RadarSystem : public engine::Component {
  CONVOY_COMPONENT(RadarSystem)
  static void describe(engine::TypeBuilder<RadarSystem>&) {}
};

}  // namespace convoy
