#pragma once
// basetriger: Content shown while the player's vehicle is inside.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class basetriger : public engine::Component {
  CONVOY_COMPONENT(basetriger)
  static void describe(engine::TypeBuilder<basetriger>& t) { t.field("basestuff", &basetriger::basestuff); }

  engine::Ref<engine::GameObject> basestuff;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace convoy
