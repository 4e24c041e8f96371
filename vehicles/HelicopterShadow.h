#pragma once
// HelicopterShadow: a dark disc on the ground straight below the helicopter, and its height over
// that ground on the HUD, so that a player can judge a landing pad from the chase camera. Every
// frame a ray goes down from the helicopter (past its own colliders and trigger volumes); the
// disc lies where it lands, smaller the higher the helicopter flies.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace convoy {

class HelicopterShadow : public engine::Component {
  CONVOY_COMPONENT(HelicopterShadow)
  static void describe(engine::TypeBuilder<HelicopterShadow>& t) {
    t.field("Helicopter", &HelicopterShadow::Helicopter).field("Shadow", &HelicopterShadow::Shadow);
    t.field("HeightText", &HelicopterShadow::HeightText).field("reach", &HelicopterShadow::reach);
    t.field("height", &HelicopterShadow::height);
  }

  engine::Ref<engine::Rigidbody> Helicopter;  ///< The flying body; its skids are at its origin.
  engine::Ref<engine::GameObject> Shadow;     ///< The disc laid on the ground (outside the body).
  engine::Ref<engine::Text> HeightText;       ///< Optional HUD readout, "HEIGHT 12 m".
  float reach = 150.0f;                       ///< Farthest ground looked for (m).
  float height = -1.0f;                       ///< Skids over the ground below (m); -1 with none found.

  void lateUpdate() override;
};

}  // namespace convoy
