#pragma once
// Water_TriggreScript: the water volume; it fails the level for a vehicle or a load that falls in,
// and the fail panel says why (`reason`). A vessel that floats (it carries a `Boat`) belongs in it.
// What falls in splashes, at the height of the drawn `surface` (or where it was, without one).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class Gameplay_Script_Handler;

class Water_TriggreScript : public engine::Component {
  CONVOY_COMPONENT(Water_TriggreScript)
  static void describe(engine::TypeBuilder<Water_TriggreScript>& t) {
    t.field("Gameplay_Script_handler", &Water_TriggreScript::Gameplay_Script_handler);
    t.field("reason", &Water_TriggreScript::reason).field("surface", &Water_TriggreScript::surface);
  }

  engine::Ref<Gameplay_Script_Handler> Gameplay_Script_handler;  ///< The controller to tell.
  std::string reason = "You drove into the river";               ///< The fail panel's line.
  engine::Ref<engine::GameObject> surface;                       ///< The water as drawn (optional).

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace convoy
