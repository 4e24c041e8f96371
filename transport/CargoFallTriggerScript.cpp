/*
 * Fails the level when something tagged "Terren" enters the trigger; objects with other tags are
 * ignored.
 */
#include "transport/CargoFallTriggerScript.h"

#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/physics/Collider.h"

namespace convoy {

void CargoFallTriggerScript::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Terren")) Gameplay_Script_handler->level_fail_because("The load fell off");
}

}  // namespace convoy
