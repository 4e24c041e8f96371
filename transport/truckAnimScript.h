#pragma once
// truckAnimScript: the first entry of the player's vehicle reveals the ramp and the slider plane,
// then the trigger removes itself.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class truckAnimScript : public engine::Component {
  CONVOY_COMPONENT(truckAnimScript)
  static void describe(engine::TypeBuilder<truckAnimScript>& t) {
    t.field("Ramp", &truckAnimScript::Ramp).field("SliderPlane", &truckAnimScript::SliderPlane);
  }

  engine::Ref<engine::GameObject> Ramp;
  engine::Ref<engine::GameObject> SliderPlane;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace convoy
