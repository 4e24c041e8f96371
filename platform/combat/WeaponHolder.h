#pragma once
// WeaponHolder: the player's guns. `weapons` is the ordered weapon list (index 0 is the sidearm
// every player has; the game grants the others); the player starts with `startWeapon` when it is
// owned, else with the first owned one. A shot is a ray from the camera through the centre of the
// view, spread within the weapon's cone (none through a scope); the first solid collider it meets
// takes the hit, an enemy losing hit points, anything else getting a hit mark. Every shot is heard
// by the enemies of the combat area, where it leaves and where it lands. An empty magazine
// reloads from the reserve by itself.
//
// Each shot kicks the view up by the weapon's recoil, held fire climbing to its limit; shortly
// after the last shot the kick settles back, so the aim returns to where the player held it. A
// hit on an enemy flashes the hit marker at the crosshair, a kill the kill marker instead. Marks
// on characters go within a moment (they would hang in the air once the body falls), those on
// walls and the ground after a few seconds.
//
// A single-shot gun takes a press that comes in the last moment before it can fire again
// (`kClickEarly`) as a shot at that moment, instead of dropping it; `readyMark` (the scope's dot)
// shows while the gun held can fire.

#include <vector>

#include "platform/combat/Weapon.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace engine {

class CombatArea;
class Rigidbody;

/// What one shot hit.
struct ShotResult {
  bool hit = false;
  Vector3 point;
  GameObject* object = nullptr;  ///< The object of the collider hit.
  bool enemy = false;            ///< It was an enemy.
};

class WeaponHolder : public Component {
  CONVOY_COMPONENT(WeaponHolder)
  static void describe(TypeBuilder<WeaponHolder>& t) {
    t.field("weapons", &WeaponHolder::weapons).field("startWeapon", &WeaponHolder::startWeapon);
    t.field("aimCamera", &WeaponHolder::aimCamera).field("hitMarks", &WeaponHolder::hitMarks);
    t.field("scopeOverlay", &WeaponHolder::scopeOverlay).field("crosshair", &WeaponHolder::crosshair);
    t.field("ammoText", &WeaponHolder::ammoText).field("weaponText", &WeaponHolder::weaponText);
    t.field("hitMarker", &WeaponHolder::hitMarker).field("killMarker", &WeaponHolder::killMarker);
    t.field("aimButton", &WeaponHolder::aimButton).field("readyMark", &WeaponHolder::readyMark);
    t.field("current", &WeaponHolder::current).field("aiming", &WeaponHolder::aiming);
    t.field("sighted", &WeaponHolder::sighted);
    t.field("reloading", &WeaponHolder::reloading).field("shotsFired", &WeaponHolder::shotsFired);
    t.field("hits", &WeaponHolder::hits).field("kills", &WeaponHolder::kills).field("kick", &WeaponHolder::kick);
    t.op("Reload", &WeaponHolder::Reload).op("SwitchWeapon", &WeaponHolder::SwitchWeapon);
    t.op("Select", &WeaponHolder::Select).op("ToggleAim", &WeaponHolder::ToggleAim);
  }

  std::vector<Ref<Weapon>> weapons;  ///< The ordered weapon list.
  int32_t startWeapon = 0;           ///< Index held at the start.
  Ref<Camera> aimCamera;             ///< The first-person camera: shots leave from it.
  Ref<GameObject> hitMarks;          ///< Its children are reused in turn as hit marks.
  Ref<GameObject> scopeOverlay;      ///< Shown while looking through a scope.
  Ref<GameObject> crosshair;         ///< Hidden while looking through a scope.
  Ref<Text> ammoText;                ///< "magazine / reserve".
  Ref<Text> weaponText;              ///< Name of the weapon held.
  Ref<GameObject> hitMarker;         ///< Shown for a moment at the crosshair when a shot hits an enemy.
  Ref<GameObject> killMarker;        ///< Shown instead, a little longer, when the shot kills.
  Ref<GameObject> aimButton;         ///< The on-screen scope control: shown only while the gun held has a scope.
  Ref<GameObject> readyMark;         ///< Shown while the gun held can fire (not cycling, not reloading).
  int32_t current = -1;              ///< Index held now; -1 before the start.
  bool aiming = false;               ///< Looking through the scope.
  bool sighted = false;              ///< Aiming a gun without a scope along its sights: a little zoom, a steadier aim.
  bool reloading = false;
  int32_t shotsFired = 0;
  int32_t hits = 0;                  ///< Shots that hit an enemy.
  int32_t kills = 0;                 ///< Shots that killed one.
  float kick = 0.0f;                 ///< How far recoil has the view up now (degrees).

  /// The weapon held, or null.
  Weapon* held() const;
  /// Runs the trigger for one frame: `triggerHeld` says whether it is pulled. Returns whether a
  /// shot left the gun.
  bool pull(bool triggerHeld, float dt);
  /// Fires one round of the held weapon now (no timing or ammunition checks); what it hit.
  ShotResult shoot();
  void Reload();
  /// The next owned weapon after the held one, wrapping round.
  void SwitchWeapon();
  /// Holds weapon `index` if it is owned.
  void Select(int32_t index);
  void ToggleAim();
  /// While `on` (a held aim button): looks through the scope of the gun held, or, without one,
  /// aims along its sights.
  void HoldAim(bool on);
  /// Puts the scope or the sights down (the player died or lost control).
  void lowerAim();
  /// Along the sights the view narrows to this share of its field and the shots spread this share.
  static constexpr float kSightZoom = 0.8f;
  static constexpr float kSightSpread = 0.5f;
  /// Seconds after the last shot before the kick settles back, and the time constant it settles with.
  static constexpr float kRecoverAfter = 0.15f;
  static constexpr float kRecoverTime = 0.07f;
  /// How long before a single-shot gun is ready again a press still counts (seconds).
  static constexpr float kClickEarly = 0.35f;

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  /// The gun in the hands goes through its reload movement with the reload's progress.
  void showReload();
  void hold(int32_t index);
  void setAiming(bool on);
  void setSighted(bool on);
  void placeMark(const Vector3& point, const Vector3& normal, float seconds);
  void flashMarker(GameObject* marker, float seconds);
  void refreshText();
  void showReady();

  float cooldown_ = 0.0f;
  bool clickWaiting_ = false;  // a press came while the gun was nearly ready
  int32_t killStreak_ = 0;     // kills while the kill mark stayed up
  float reloadLeft_ = 0.0f;
  float reloadPose_ = 0.0f;  // how far the gun in the hands is into its reload movement
  Vector3 restPosition_, restAngles_;
  float flashLeft_ = 0.0f;
  float sinceShot_ = 0.0f;
  float hitMarkerLeft_ = 0.0f;
  float killMarkerLeft_ = 0.0f;
  std::vector<float> markLeft_;  // seconds each hit mark stays, by child index
  float baseFov_ = 60.0f;
  bool triggerWasHeld_ = false;
  std::size_t nextMark_ = 0;
  Ref<CombatArea> area_;
};

}  // namespace engine
