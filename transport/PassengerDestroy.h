#pragma once
// PassengerDestroy: the bus's boarding trigger. A prisoner who reaches it gets on: the walker is
// taken off the road, the bus is released and the loading sign (the bus's child 8) goes away.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class PassengerDestroy : public engine::Component {
  CONVOY_COMPONENT(PassengerDestroy)
  static void describe(engine::TypeBuilder<PassengerDestroy>& t) {
    t.field("DestinationStand", &PassengerDestroy::DestinationStand).field("Bus", &PassengerDestroy::Bus);
  }

  engine::Ref<engine::GameObject> DestinationStand;
  engine::Ref<engine::GameObject> Bus;  ///< Carries the bus's physics body.

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace convoy
