#pragma once
// TriggerCounter: counts the trigger reports its object receives, so demo scenes and playtest
// scripts can see what the physics reported.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class TriggerCounter : public Component {
  CONVOY_COMPONENT(TriggerCounter)
  static void describe(TypeBuilder<TriggerCounter>& t) {
    t.field("enters", &TriggerCounter::enters).field("stays", &TriggerCounter::stays).field("exits", &TriggerCounter::exits);
    t.field("lastTag", &TriggerCounter::lastTag);
  }

  int32_t enters = 0;   ///< Enter reports so far.
  int32_t stays = 0;    ///< Stay reports so far (one per physics step per collider inside).
  int32_t exits = 0;    ///< Exit reports so far.
  std::string lastTag;  ///< Tag of the object of the last reported collider.

  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace engine
