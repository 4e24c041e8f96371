#pragma once
// Weapon: one gun of the player's weapon holder. Its object is the gun's model in front of the
// first-person camera, shown while it is the one held. The holder reads the tuning and keeps the
// rounds; the weapon itself only counts and times.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Weapon : public Component {
  CONVOY_COMPONENT(Weapon)
  static void describe(TypeBuilder<Weapon>& t) {
    t.field("displayName", &Weapon::displayName).field("owned", &Weapon::owned);
    t.field("magazine", &Weapon::magazine).field("reserve", &Weapon::reserve);
    t.field("magazineSize", &Weapon::magazineSize).field("fireRate", &Weapon::fireRate);
    t.field("automatic", &Weapon::automatic).field("damage", &Weapon::damage).field("range", &Weapon::range);
    t.field("spread", &Weapon::spread).field("recoil", &Weapon::recoil).field("recoilLimit", &Weapon::recoilLimit);
    t.field("reloadTime", &Weapon::reloadTime).field("model", &Weapon::model);
    t.field("scoped", &Weapon::scoped).field("zoomFieldOfView", &Weapon::zoomFieldOfView);
    t.field("muzzleFlash", &Weapon::muzzleFlash).field("fireSound", &Weapon::fireSound);
    t.field("reloadSound", &Weapon::reloadSound).field("emptySound", &Weapon::emptySound);
  }

  std::string displayName;       ///< Shown on the HUD.
  bool owned = false;            ///< The player has it.
  int32_t magazine = 0;          ///< Rounds in the magazine.
  int32_t reserve = 0;           ///< Rounds left to reload from.
  int32_t magazineSize = 30;     ///< Rounds a full magazine holds.
  float fireRate = 8.0f;         ///< Shots a second at most.
  bool automatic = true;         ///< Keeps firing while the trigger is held.
  float damage = 25.0f;          ///< Hit points a hit takes.
  float range = 120.0f;          ///< Metres a shot reaches.
  float spread = 1.0f;           ///< Half-angle of the cone shots land in (degrees); scoped aim removes it.
  float recoil = 0.8f;           ///< How far each shot kicks the view up (degrees).
  float recoilLimit = 4.0f;      ///< The most held fire kicks it (degrees); it settles back after firing.
  float reloadTime = 1.6f;       ///< Seconds a reload takes.
  bool scoped = false;           ///< Has a scope: aiming zooms and shows the scope.
  float zoomFieldOfView = 15.0f; ///< Camera field of view through the scope (degrees).
  Ref<GameObject> model;         ///< The gun's model, hidden while looking through the scope.
  Ref<GameObject> muzzleFlash;   ///< Shown for a moment at each shot.
  Ref<AudioSource> fireSound;
  Ref<AudioSource> reloadSound;
  Ref<AudioSource> emptySound;   ///< The click of an empty gun.

  /// Rounds a reload moves from the reserve into the magazine.
  int32_t reloadAmount() const;
  /// Moves them.
  void finishReload();
};

}  // namespace engine
