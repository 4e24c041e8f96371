#pragma once
// Water_TriggreScript: the water volume; it fails the level.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class Gameplay_Script_Handler;

class Water_TriggreScript : public engine::Component {
  CONVOY_COMPONENT(Water_TriggreScript)
  static void describe(engine::TypeBuilder<Water_TriggreScript>& t) {
    t.field("Gameplay_Script_handler", &Water_TriggreScript::Gameplay_Script_handler);
  }

  engine::Ref<Gameplay_Script_Handler> Gameplay_Script_handler;  ///< The controller to tell.

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace convoy
