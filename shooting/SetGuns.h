#pragma once
// SetGuns: gives the first-person player the guns the save record marks as bought, with their
// rounds. Gun i of the record (0 to 4) is weapon i + 1 of the weapon list; weapon 0 and the
// sniper are not touched. Runs at creation, reading the save file afresh; the gun on show when
// the gun selection's PLAY was pressed is the one held at the start (not in a sniper level).

#include "platform/combat/WeaponHolder.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "state/GameData.h"

namespace convoy {

class SetGuns : public engine::Component {
  CONVOY_COMPONENT(SetGuns)
  static void describe(engine::TypeBuilder<SetGuns>& t) { t.field("pw", &SetGuns::pw); }

  engine::Ref<engine::WeaponHolder> pw;  ///< Found in the scene at creation.

  /// Gun entries of the record that are consulted.
  static constexpr int kGunsOnOffer = 5;
  /// Reserve given to every owned gun with unlimited ammunition.
  static constexpr int32_t kUnlimitedReserve = 1000;

  /// Grants `record`'s guns to `holder`'s weapons 1 to 5.
  static void grant(const GameData& record, engine::WeaponHolder& holder);
  /// The weapon to start with for gun entry `gunOnShow` of the gun selection: its weapon when it
  /// is owned, else `otherwise`.
  static int32_t startWeaponFor(int32_t gunOnShow, const engine::WeaponHolder& holder, int32_t otherwise);

  void awake() override;
};

}  // namespace convoy
