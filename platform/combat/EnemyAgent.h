#pragma once
// An enemy of the first-person combat package, as far as the game's level flow needs it: its
// enabled state (the component's own), a spawned flag and a hunt-the-player flag.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class EnemyAgent : public Component {
  CONVOY_COMPONENT(EnemyAgent)
  static void describe(TypeBuilder<EnemyAgent>& t) {
    t.field("spawned", &EnemyAgent::spawned).field("huntPlayer", &EnemyAgent::huntPlayer);
  }

  bool spawned = false;     ///< Has entered the fight.
  bool huntPlayer = false;  ///< Goes after the player.
};

}  // namespace engine
