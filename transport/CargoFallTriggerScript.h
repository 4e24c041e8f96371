#pragma once
// CargoFallTriggerScript: the cargo's fall trigger; it fails the level.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class Gameplay_Script_Handler;

class CargoFallTriggerScript : public engine::Component {
  CONVOY_COMPONENT(CargoFallTriggerScript)
  static void describe(engine::TypeBuilder<CargoFallTriggerScript>& t) {
    t.field("Gameplay_Script_handler", &CargoFallTriggerScript::Gameplay_Script_handler);
  }

  engine::Ref<Gameplay_Script_Handler> Gameplay_Script_handler;  ///< The controller to tell.

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace convoy
