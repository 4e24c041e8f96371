#pragma once
// SetPlayerHealth: the HUD health bar follows the first-person player's health (0 to 100).
// A scene without a bar leaves the HUD alone.

#include "platform/combat/PlayerHealth.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace convoy {

class SetPlayerHealth : public engine::Component {
  CONVOY_COMPONENT(SetPlayerHealth)
  static void describe(engine::TypeBuilder<SetPlayerHealth>& t) {
    t.field("healthbar", &SetPlayerHealth::healthbar).field("ht", &SetPlayerHealth::ht);
  }

  engine::Ref<engine::Image> healthbar;    ///< The filled bar; may be empty.
  engine::Ref<engine::PlayerHealth> ht;    ///< Found in the scene before the first frame.

  /// The bar's fill for a health value.
  static float fillFor(float health) { return health / 100.0f; }

  void start() override;
  void update() override;
};

}  // namespace convoy
