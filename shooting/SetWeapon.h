#pragma once
// SetWeapon: an alternative grant of weapons by preference keys: weapon i of `wB` is owned when
// the key "Gun" followed by i + 1 holds 1. Runs at creation.

#include <vector>

#include "platform/combat/Weapon.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class SetWeapon : public engine::Component {
  CONVOY_COMPONENT(SetWeapon)
  static void describe(engine::TypeBuilder<SetWeapon>& t) {
    t.field("maxWeapon", &SetWeapon::maxWeapon).field("wB", &SetWeapon::wB);
  }

  int32_t maxWeapon = 0;                       ///< Weapons to consider.
  std::vector<engine::Ref<engine::Weapon>> wB;

  void awake() override;
};

}  // namespace convoy
