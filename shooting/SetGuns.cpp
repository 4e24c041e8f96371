/*
 * Turns the save record's gun entries into owned, loaded weapons on the scene's holder, then
 * chooses the one held first. The grant has to run before the choice, because startWeaponFor
 * accepts only a weapon already marked owned.
 */
#include "shooting/SetGuns.h"

#include "platform/core/Engine.h"
#include "shooting/LevelsArchitecture_shooting.h"
#include "state/DataHandler.h"
#include "state/GameConstants.h"

namespace convoy {

void SetGuns::grant(const GameData& record, engine::WeaponHolder& holder) {
  if (!record.Guns) return;
  const auto& guns = *record.Guns;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kGunsOnOffer) && i < guns.size(); ++i) {
    if (!guns[i] || !guns[i]->isUnlock) continue;
    // A bought gun with no weapon slot stops the set-up: with 5 weapons, entry 4 needs index 5 and
    // throws.
    if (i + 1 >= holder.weapons.size()) {
      throw engine::MissingReference("pw.weapons[" + std::to_string(i + 1) + "]");
    }
    engine::Weapon& weapon = holder.weapons[i + 1].require();
    weapon.owned = true;
    if (record.isUnlimitedAmmo) {
      weapon.magazine = weapon.magazineSize;
      weapon.reserve = kUnlimitedReserve;
      continue;
    }
    int32_t ammo = guns[i]->Ammo;
    // With 50 rounds and a magazine of 30, 30 are loaded and 20 go to the reserve.
    if (ammo > weapon.magazineSize) {
      weapon.magazine = weapon.magazineSize;
      weapon.reserve = ammo - weapon.magazineSize;
    } else {
      weapon.magazine = ammo;
    }
  }
}

void SetGuns::awake() {
  pw = engine().findObjectOfType<engine::WeaponHolder>(true);
  pw.setFieldName("pw");
  const GameData& record = DataHandler::ReloadData();
  grant(record, pw.require());
  // The player starts with the gun they had on show when they pressed PLAY; a sniper level
  // hands out its rifle instead.
  auto* level = gameObject().getComponent<LevelsArchitecture_shooting>();
  // Skipped in a sniper level so that the start weapon set by LevelsArchitecture_shooting survives
  // whichever awake runs first.
  if (!(level && level->isSniperlevel)) pw->startWeapon = startWeaponFor(GameConstants::gunOnShow, *pw, pw->startWeapon);
}

int32_t SetGuns::startWeaponFor(int32_t gunOnShow, const engine::WeaponHolder& holder, int32_t otherwise) {
  if (gunOnShow < 0 || gunOnShow >= kGunsOnOffer) return otherwise;
  auto index = static_cast<std::size_t>(gunOnShow) + 1;
  if (index >= holder.weapons.size() || !holder.weapons[index] || !holder.weapons[index]->owned) return otherwise;
  return static_cast<int32_t>(index);
}

}  // namespace convoy
