#pragma once
// The first-person combat package's player rig, as far as the game's level flow needs it: a pause
// flag. The full package (weapons, health, enemies' behaviour) comes with the shooting missions.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class FpsPlayer : public Component {
  CONVOY_COMPONENT(FpsPlayer)
  static void describe(TypeBuilder<FpsPlayer>& t) { t.field("paused", &FpsPlayer::paused); }

  bool paused = false;  ///< While set the player neither moves nor shoots.
};

}  // namespace engine
