/*
 * Turns the trigger and the aim, reload and switch requests into shots along the camera's forward
 * axis. FpsPlayer calls pull() once a frame; it runs the cooldown and reload clocks and decides
 * whether a round goes. shoot() then casts the ray, deals the damage and places the effects, and
 * update() fades what they lit along with the recoil. Gun changes go through hold(), which first
 * drops the aim and any reload. start() has to come before any aiming, since it records the field
 * of view that lowering the aim restores.
 */
#include "platform/combat/WeaponHolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/combat/CombatArea.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/core/Engine.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Effects.h"

namespace engine {

// Null covers no gun, an index out of range and an empty slot alike, so callers have one thing to
// test.
Weapon* WeaponHolder::held() const {
  if (current < 0 || static_cast<std::size_t>(current) >= weapons.size()) return nullptr;
  return weapons[static_cast<std::size_t>(current)].get();
}

void WeaponHolder::start() {
  if (Camera* cam = aimCamera.get()) baseFov_ = cam->fieldOfView;
  int32_t first = -1;
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    if (Weapon* w = weapons[i].get()) {
      w->gameObject().setActive(false);
      if (w->owned && first < 0) first = static_cast<int32_t>(i);
    }
  }
  bool startOwned = startWeapon >= 0 && static_cast<std::size_t>(startWeapon) < weapons.size() &&
                    weapons[static_cast<std::size_t>(startWeapon)] && weapons[static_cast<std::size_t>(startWeapon)]->owned;
  // With no gun owned, first is still -1 and the player starts empty-handed.
  hold(startOwned ? startWeapon : first);
}

void WeaponHolder::hold(int32_t index) {
  // The aim drops while current still names the old gun, because setAiming() shows the model of
  // whichever gun is held.
  setAiming(false);
  setSighted(false);
  clickWaiting_ = false;
  if (Weapon* old = held()) {
    // A flash still up would come back with the gun the next time it is drawn.
    if (GameObject* flash = old->muzzleFlash.get()) flash->setActive(false);
    old->gameObject().setActive(false);
  }
  flashLeft_ = 0.0f;
  // Switching abandons a reload. Rounds move only when the wait ends in pull(), so none are lost
  // and the next reload starts over.
  reloading = false;
  // Needs reloading already cleared and current not yet changed: the stored rest pose belongs to
  // the old gun's model.
  showReload();  // the gun put away goes back to its rest
  current = index;
  cooldown_ = 0.25f;  // raising the gun
  Weapon* w = held();
  if (w) w->gameObject().setActive(true);
  if (GameObject* aim = aimButton.get()) aim->setActive(w && w->scoped);
  refreshText();
}

void WeaponHolder::SwitchWeapon() {
  if (weapons.empty()) return;
  auto n = static_cast<int32_t>(weapons.size());
  for (int32_t step = 1; step <= n; ++step) {
    // Counting up to n reaches the current gun last, so a lone gun stays as it is. With three guns
    // and current 2, step 1 gives 3 % 3 = 0; from -1 the first try is also slot 0.
    int32_t i = ((current < 0 ? -1 : current) + step) % n;
    if (weapons[static_cast<std::size_t>(i)] && weapons[static_cast<std::size_t>(i)]->owned) {
      if (i != current) hold(i);
      return;
    }
  }
}

void WeaponHolder::Select(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= weapons.size() || index == current) return;
  Weapon* w = weapons[static_cast<std::size_t>(index)].get();
  if (w && w->owned) hold(index);
}

void WeaponHolder::ToggleAim() {
  Weapon* w = held();
  setAiming(w && w->scoped && !aiming);
}

// One button serves both kinds of gun: a scope or the plain sights come up, not both, and neither
// without a gun.
void WeaponHolder::HoldAim(bool on) {
  Weapon* w = held();
  setAiming(on && w && w->scoped);
  setSighted(on && w && !w->scoped);
}

// FpsPlayer calls this each frame while the player cannot act; the checks leave camera and overlay
// alone once the aim is down.
void WeaponHolder::lowerAim() {
  if (aiming) setAiming(false);
  if (sighted) setSighted(false);
}

void WeaponHolder::setSighted(bool on) {
  if (on == sighted) return;
  sighted = on;
  if (Camera* cam = aimCamera.get()) cam->fieldOfView = on ? baseFov_ * kSightZoom : baseFov_;
}

void WeaponHolder::setAiming(bool on) {
  aiming = on;
  if (Camera* cam = aimCamera.get()) cam->fieldOfView = on && held() ? held()->zoomFieldOfView : baseFov_;
  if (GameObject* scope = scopeOverlay.get()) scope->setActive(on);
  if (GameObject* cross = crosshair.get()) cross->setActive(!on);
  if (Weapon* w = held()) {
    // Through the scope the gun's own model would fill the view.
    if (GameObject* model = w->model.get()) model->setActive(!on);
  }
}

void WeaponHolder::Reload() {
  Weapon* w = held();
  // Asking again during a reload must not restart its clock.
  if (!w || reloading || w->reloadAmount() == 0) return;
  reloading = true;
  reloadLeft_ = w->reloadTime;
  if (AudioSource* s = w->reloadSound.get()) s->play();
  refreshText();
}

// Needs a call each frame, trigger down or not, because the clocks and the detection of a new
// press live here. True means a round was fired.
bool WeaponHolder::pull(bool triggerHeld, float dt) {
  bool fresh = triggerHeld && !triggerWasHeld_;
  triggerWasHeld_ = triggerHeld;
  cooldown_ -= dt;
  if (reloading) {
    reloadLeft_ -= dt;
    // A press during the wait is not kept for a single-shot gun, while an automatic still held
    // fires once the wait and cooldown are over.
    if (reloadLeft_ > 0.0f) return false;
    reloading = false;
    if (Weapon* w = held()) w->finishReload();
    refreshText();
  }
  Weapon* w = held();
  // A click slightly too early is kept until the cooldown ends; one earlier than kClickEarly is
  // dropped.
  if (w && !w->automatic && fresh && cooldown_ > 0.0f && cooldown_ <= kClickEarly) clickWaiting_ = true;
  if (!w || cooldown_ > 0.0f) return false;
  bool waited = clickWaiting_;
  clickWaiting_ = false;
  if (!triggerHeld && !waited) return false;
  if (!w->automatic && !fresh && !waited) return false;
  if (w->magazine <= 0) {
    // Holding the trigger on an empty gun stays quiet; a new press clicks.
    if (fresh) {
      if (AudioSource* s = w->emptySound.get()) s->play();
    }
    Reload();
    return false;
  }
  --w->magazine;
  // The floor of 0.1 prevents a division by zero. A rate of 8 gives 0.125 s between shots.
  cooldown_ = 1.0f / std::max(0.1f, w->fireRate);
  shoot();
  // Added after shoot(), so a round flies where the view stood before its own kick. At 0.8 a shot
  // and a limit of 4, unbroken fire tops out at the fifth shot; a recoil of 6 with that limit
  // still kicks 6.
  kick = std::min(kick + w->recoil, std::max(w->recoilLimit, w->recoil));
  sinceShot_ = 0.0f;
  if (w->magazine == 0) Reload();
  refreshText();
  showReady();
  return true;
}

void WeaponHolder::showReady() {
  if (GameObject* ready = readyMark.get()) ready->setActive(held() && !reloading && cooldown_ <= 0.0f);
}

// Takes no round and checks no cooldown, as pull() has done both. A miss returns the result
// unfilled, though sound, flash and noise have already happened.
ShotResult WeaponHolder::shoot() {
  ShotResult result;
  Weapon* w = held();
  Camera* cam = aimCamera.get();
  if (!w || !cam) return result;
  ++shotsFired;
  if (AudioSource* s = w->fireSound.get()) s->play();
  const Transform& view = cam->transform();
  if (GameObject* flash = w->muzzleFlash.get()) {
    flash->setActive(!aiming);
    flashLeft_ = 0.05f;
    // Scoped, the gun is out of sight and so is its flame.
    if (!aiming) engine().effects().emit(EffectKind::MuzzleFlash, flash->transform().position(), view.forward(), 0.6f);
  }

  Vector3 origin = view.position();
  Vector3 dir = view.forward();
  float spread = aiming ? 0.0f : sighted ? w->spread * kSightSpread : w->spread;
  if (spread > 0.0f) {
    // A uniform point in the cone's disc, one metre out.
    Random& rng = engine().random();
    float angle = rng.range(0.0f, 6.2831853f);
    // The square root keeps the density even; without it shots would bunch in the middle. A draw
    // of 0.25 lands at half the radius, not a quarter.
    float r = std::tan(spread / 57.2957795f) * std::sqrt(rng.value());
    dir = (dir + view.right() * (r * std::cos(angle)) + view.up() * (r * std::sin(angle))).normalized();
  }
  if (!area_) area_ = engine().findObjectOfType<CombatArea>();
  if (CombatArea* area = area_.get()) area->noise(origin);

  PhysicsWorld* world = engine().physics();
  if (!world) return result;
  RaycastFilter filter;
  // The ray starts at the eye, within the player's own capsule, so the shooter's body has to be
  // left out.
  filter.ignore = gameObject().getComponentInParent<Rigidbody>();
  auto hit = world->raycast(origin, dir, w->range, filter);
  if (!hit) return result;
  result.hit = true;
  result.point = hit->point;
  result.object = &hit->collider->gameObject();
  // Where it lands is heard too: a round striking beside a man far off alarms him.
  if (CombatArea* area = area_.get()) area->noise(hit->point);
  bool character = false;
  if (EnemyAgent* enemy = result.object->getComponentInParent<EnemyAgent>()) {
    result.enemy = true;
    character = true;
    // Read before the damage: rounds into a man already dead leave a mark but count as neither hit
    // nor kill.
    bool wasAlive = !enemy->dead();
    enemy->takeHit(w->damage);
    if (wasAlive) {
      ++hits;
      if (enemy->dead()) {
        ++kills;
        // A kill while the last one's mark still shows counts on in the one mark ("KILL x2")
        // rather than stacking a second over it.
        killStreak_ = killMarkerLeft_ > 0.0f ? killStreak_ + 1 : 1;
        if (GameObject* mark = killMarker.get()) {
          if (Text* caption = mark->getComponentInChildren<Text>(true)) {
            caption->text = killStreak_ > 1 ? "KILL x" + std::to_string(killStreak_) : "KILL";
          }
        }
        // Must follow the streak count above, which reads the kill mark's clock before it is
        // restarted here.
        flashMarker(hitMarker.get(), 0.0f);
        flashMarker(killMarker.get(), 0.45f);
      } else {
        flashMarker(hitMarker.get(), 0.15f);
      }
    }
  }
  // A struck object without an EnemyAgent may still be a person, so the tag is looked for from it
  // up to the root.
  for (const GameObject* o = result.object; o && !character; o = o->parent()) character = o->compareTag("Soldier");
  placeMark(hit->point, hit->normal, character ? 0.25f : 8.0f);
  // Earth and floors throw up dust; walls, crates and steel strike sparks; cloth a little puff.
  bool floor = hit->normal.y > 0.7f;
  engine().effects().emit(character || floor ? EffectKind::Dust : EffectKind::Sparks, hit->point, hit->normal,
                          character ? 0.5f : 1.0f);
  return result;
}

// Zero seconds hides the marker at once. Whatever is not the hit marker runs on the kill marker's
// clock.
void WeaponHolder::flashMarker(GameObject* marker, float seconds) {
  if (!marker) return;
  marker->setActive(seconds > 0.0f);
  (marker == hitMarker.get() ? hitMarkerLeft_ : killMarkerLeft_) = seconds;
}

void WeaponHolder::placeMark(const Vector3& point, const Vector3& normal, float seconds) {
  GameObject* marks = hitMarks.get();
  if (!marks || marks->childCount() == 0) return;
  // The marks are a ring: with 20 children, the 21st shot takes over the first mark, whatever time
  // it had left.
  std::size_t index = nextMark_ % marks->childCount();
  GameObject& mark = marks->child(index);
  nextMark_ = (nextMark_ + 1) % marks->childCount();
  if (markLeft_.size() != marks->childCount()) markLeft_.assign(marks->childCount(), 0.0f);
  markLeft_[index] = seconds;
  mark.setActive(true);
  Vector3 at = point + normal * 0.02f;
  // The up vector must not run parallel to the normal, as world up would on floors and ceilings.
  Quaternion facing = Quaternion::lookRotation(normal, std::abs(normal.y) > 0.9f ? Vector3::forward() : Vector3::up());
  if (PhysicsWorld* world = engine().physics(); world && mark.getComponent<Rigidbody>()) {
    world->teleport(mark, at, facing);
  }
  mark.transform().setPosition(at);
  mark.transform().setRotation(facing);
}

void WeaponHolder::showReload() {
  Weapon* w = held();
  GameObject* model = w ? w->model.get() : nullptr;
  if (!model) return;
  // Muzzle up and rolled over to show the magazine, a knock as the new one goes in, and back.
  float x = reloading && w->reloadTime > 0.0f ? std::clamp(1.0f - reloadLeft_ / w->reloadTime, 0.0f, 1.0f) : 0.0f;
  // Rises over the first fifth of the reload and falls over the last quarter. At x = 0.9 the ramp
  // is 0.4, which the smoothing turns into 0.352.
  float pose = std::clamp(std::min(x / 0.2f, (1.0f - x) / 0.25f), 0.0f, 1.0f);
  pose = pose * pose * (3.0f - 2.0f * pose);
  float knock = x > 0.45f && x < 0.6f ? std::sin((x - 0.45f) / 0.15f * 3.1415927f) : 0.0f;
  if (pose <= 0.0f && reloadPose_ <= 0.0f) return;
  // The rest is taken only as the pose leaves zero; taken midway it would store a tilted gun, and
  // the model would drift with each reload.
  if (reloadPose_ <= 0.0f) {
    restPosition_ = model->transform().localPosition();
    restAngles_ = model->transform().localEulerAngles();
  }
  reloadPose_ = pose;
  model->transform().setLocalPosition(restPosition_ + Vector3{-0.04f, -0.05f - 0.015f * knock, -0.03f} * pose);
  model->transform().setLocalEulerAngles(restAngles_ + Vector3{-14.0f + 5.0f * knock, -12.0f, 32.0f} * pose);
}

void WeaponHolder::update() {
  const float dt = engine().time().deltaTime();
  showReload();
  if (flashLeft_ > 0.0f) {
    flashLeft_ -= dt;
    if (flashLeft_ <= 0.0f) {
      if (Weapon* w = held()) {
        if (GameObject* flash = w->muzzleFlash.get()) flash->setActive(false);
      }
    }
  }
  sinceShot_ += dt;
  if (kick > 0.0f && sinceShot_ > kRecoverAfter) {
    // Decay by elapsed time settles alike at any frame rate, leaving about 37% after kRecoverTime.
    // It never reaches zero by itself, hence the cut-off.
    kick *= std::exp(-dt / kRecoverTime);
    if (kick < 0.01f) kick = 0.0f;
  }
  auto countDown = [dt](float& left, GameObject* marker) {
    if (left <= 0.0f) return;
    left -= dt;
    if (left <= 0.0f && marker) marker->setActive(false);
  };
  showReady();
  countDown(hitMarkerLeft_, hitMarker.get());
  countDown(killMarkerLeft_, killMarker.get());
  // The sizes differ until placeMark() has sized the clocks to the children.
  if (GameObject* marks = hitMarks.get(); marks && markLeft_.size() == marks->childCount()) {
    for (std::size_t i = 0; i < markLeft_.size(); ++i) countDown(markLeft_[i], &marks->child(i));
  }
}

void WeaponHolder::onDisable() {
  // A trigger still held when the object comes back then counts as a new press.
  triggerWasHeld_ = false;
}

// Nothing refreshes the text each frame, so a change of gun, rounds or reload state has to call
// this.
void WeaponHolder::refreshText() {
  Weapon* w = held();
  if (Text* t = ammoText.get()) {
    char line[48];
    std::snprintf(line, sizeof line, "%d / %d", w ? w->magazine : 0, w ? w->reserve : 0);
    t->text = reloading ? "Reloading" : line;
  }
  if (Text* t = weaponText.get()) t->text = w ? w->displayName : "";
}

}  // namespace engine
