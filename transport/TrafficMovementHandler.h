#pragma once
// TrafficMovementHandler: a traffic vehicle with ten animated parts (children 0 to 9 of its first child)
// that stands still while the player's vehicle is in its stop volume and drives on when it leaves.
// The path follower sits on the same object; the stop volume is a trigger collider of the vehicle.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class TrafficMovementHandler : public engine::Component {
  CONVOY_COMPONENT(TrafficMovementHandler)
  static void describe(engine::TypeBuilder<TrafficMovementHandler>&) {}

  static constexpr int kParts = 10;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void update() override;

 private:
  bool heldInBend_ = false;  // its turn volume is on because it stood in a bend
};

}  // namespace convoy
