#pragma once
// EdgeClimbTriggerActivate: switches on a collider that stays off until anything enters this volume.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"

namespace convoy {

class EdgeClimbTriggerActivate : public engine::Component {
  CONVOY_COMPONENT(EdgeClimbTriggerActivate)
  static void describe(engine::TypeBuilder<EdgeClimbTriggerActivate>& t) {
    t.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
  }

  engine::Ref<engine::BoxCollider> triggerToActivate;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace convoy
