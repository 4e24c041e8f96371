/*
 * Damage and warnings of incoming fire arrive as calls, and each starts a countdown that update()
 * runs out to clear what was lit. Health doubles as the alive state: at zero both entry points
 * return early, so the death event comes from the hit that crosses it. The countdowns still run
 * after death.
 */
#include "platform/combat/PlayerHealth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace engine {

void PlayerHealth::takeDamage(float amount) {
  if (dead() || amount <= 0.0f) return;
  health = std::max(0.0f, health - amount);
  flashLeft_ = 0.15f;
  showFlash(true);
  if (AudioSource* sound = hurtSound.get()) sound->play();
  if (dead()) onDeath.invoke();
}

int32_t PlayerHealth::sideOf(const Vector3& from, const Vector3& at, const Vector3& forward) {
  Vector3 to{from.x - at.x, 0, from.z - at.z};
  // The turn from where the body faces to where the shot came from, clockwise seen from above.
  float bearing = std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z);
  // The remainder folds the turn into -180..180: from facing 170 to a bearing of -170 is -340,
  // folded to 20, which rounds to 0, ahead.
  float quarters = std::remainder(bearing * 57.2957795f, 360.0f) / 90.0f;
  auto side = static_cast<int32_t>(std::lround(quarters));
  // Left is -1 quarter and becomes 3; -2 and 2 both become 2, behind.
  return ((side % 4) + 4) % 4;
}

void PlayerHealth::shotAt(const Vector3& from) {
  if (dead()) return;
  incomingSide = sideOf(from, transform().position(), transform().forward());
  incomingLeft_ = 0.9f;
  if (GameObject* marks = incoming.get()) {
    for (std::size_t i = 0; i < marks->childCount(); ++i) {
      marks->child(i).setActive(static_cast<int32_t>(i) == incomingSide);
    }
  }
}

void PlayerHealth::update() {
  const float dt = engine().time().deltaTime();
  if (incomingLeft_ > 0.0f) {
    incomingLeft_ -= dt;
    if (incomingLeft_ <= 0.0f) {
      if (GameObject* marks = incoming.get()) {
        for (std::size_t i = 0; i < marks->childCount(); ++i) marks->child(i).setActive(false);
      }
    }
  }
  if (flashLeft_ <= 0.0f) return;
  flashLeft_ -= dt;
  if (flashLeft_ <= 0.0f) showFlash(false);
}

void PlayerHealth::showFlash(bool on) {
  const GameObject* overlay = scope.get();
  const bool scoped = on && overlay && overlay->activeInHierarchy();
  if (GameObject* flash = hurtFlash.get()) flash->setActive(on && !scoped);
  if (GameObject* rim = scopeFlash.get()) rim->setActive(scoped);
}

}  // namespace engine
