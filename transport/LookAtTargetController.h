#pragma once
// LookAtTargetController: a guide arrow that turns towards its target, gradually or at once, after
// all other per-frame work.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class LookAtTargetController : public engine::Component {
  CONVOY_COMPONENT(LookAtTargetController)
  static void describe(engine::TypeBuilder<LookAtTargetController>& t) {
    t.field("Target", &LookAtTargetController::Target).field("smooth", &LookAtTargetController::smooth);
    t.field("damping", &LookAtTargetController::damping);
  }

  engine::Ref<engine::GameObject> Target;  ///< What the arrow faces; nothing happens while empty.
  bool smooth = true;                      ///< Turn gradually instead of at once.
  float damping = 6.0f;                    ///< Share of the remaining turn per second.

  void lateUpdate() override;
};

}  // namespace convoy
