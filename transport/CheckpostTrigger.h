#pragma once
// CheckpostTrigger: a check-post whose barrier opens as the player's vehicle comes in and closes
// when it has passed: when the last of the vehicle's "Player" colliders has left the volume, so
// that the arm never comes down on a part still under it. The barrier is animation only: it
// blocks nothing.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Animation.h"

namespace convoy {

class CheckpostTrigger : public engine::Component {
  CONVOY_COMPONENT(CheckpostTrigger)
  static void describe(engine::TypeBuilder<CheckpostTrigger>& t) {
    t.field("CheckpostTriger", &CheckpostTrigger::CheckpostTriger).field("Anim", &CheckpostTrigger::Anim);
    t.field("inside", &CheckpostTrigger::inside);
  }

  engine::Ref<engine::GameObject> CheckpostTriger;  ///< The barrier, with clips "CheckpostAnim" and "ChekpostCloseAnim".
  engine::Ref<engine::Animation> Anim;              ///< Looked up before the first frame.

  int32_t inside = 0;  ///< "Player" colliders in the volume now.

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace convoy
