#pragma once
// trafficcarScript: a traffic vehicle with four animated parts (children 0 to 3 of its first child)
// that stands still while the player's vehicle is in its stop volume and drives on when it leaves.
// The path follower sits on the same object; the stop volume is a trigger collider of the vehicle.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class trafficcarScript : public engine::Component {
  CONVOY_COMPONENT(trafficcarScript)
  static void describe(engine::TypeBuilder<trafficcarScript>&) {}

  static constexpr int kParts = 4;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void update() override;

 private:
  bool heldInBend_ = false;  // its turn volume is on because it stood in a bend
};

}  // namespace convoy
