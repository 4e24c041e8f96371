/*
 * Each collider tagged Player or LevelFailTrigger that enters calls level_fail_dailoug on the
 * linked handler; other tags do nothing.
 */
#include "transport/Water_TriggreScript.h"

#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/physics/Collider.h"

namespace convoy {

void Water_TriggreScript::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player") || other.gameObject().compareTag("LevelFailTrigger")) {
    Gameplay_Script_handler->level_fail_dailoug();
  }
}

}  // namespace convoy
