#pragma once
// LookAt: a walking prisoner. Once started it walks forward at 2 units per second, always turned
// towards its pivot ("PivotForSeeing" or "BusPivotLookAt"), until its object is switched off.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Animator.h"

namespace convoy {

class LookAt : public engine::Component {
  CONVOY_COMPONENT(LookAt)
  static void describe(engine::TypeBuilder<LookAt>& t) {
    t.field("isDestinationStand", &LookAt::isDestinationStand).field("objectToLook", &LookAt::objectToLook);
    t.field("anim", &LookAt::anim).field("loookAt", &LookAt::loookAt);
    t.op("StartWalking", &LookAt::StartWalking);
  }

  bool isDestinationStand = false;               ///< Walk to "PivotForSeeing" rather than "BusPivotLookAt".
  engine::Ref<engine::GameObject> objectToLook;  ///< The pivot; found before the first frame.
  engine::Ref<engine::Animator> anim;            ///< The walker's own animator; found before the first frame.
  bool loookAt = false;                          ///< Walking.

  void start() override;
  void update() override;
  void StartWalking();

  static constexpr const char* kStandPivot = "PivotForSeeing";
  static constexpr const char* kBusPivot = "BusPivotLookAt";

 private:
  void findPivotAndAnimator();
  bool started_ = false;  // the pivot and the animator have been looked up
};

}  // namespace convoy
