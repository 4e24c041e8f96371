/*
 * A hit lowers health and starts a short flash that the per-frame update counts down and hides;
 * the hit that reaches 0 also invokes onDeath.
 */
#include "platform/combat/PlayerHealth.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace engine {

void PlayerHealth::takeDamage(float amount) {
  // The dead take no further hits, so one death invokes onDeath once.
  if (dead() || amount <= 0.0f) return;
  health = std::max(0.0f, health - amount);
  flashLeft_ = 0.15f;
  if (GameObject* flash = hurtFlash.get()) flash->setActive(true);
  if (AudioSource* sound = hurtSound.get()) sound->play();
  if (dead()) onDeath.invoke();
}

void PlayerHealth::update() {
  if (flashLeft_ <= 0.0f) return;
  flashLeft_ -= engine().time().deltaTime();
  if (flashLeft_ <= 0.0f) {
    if (GameObject* flash = hurtFlash.get()) flash->setActive(false);
  }
}

}  // namespace engine
