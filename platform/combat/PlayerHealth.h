#pragma once
// PlayerHealth: the first-person player's health, 0 to 100, which the HUD's health display shows.
// Hits take from it; at 0 the player is dead and `onDeath` runs once (the scene binds it to the
// level's failure).

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class PlayerHealth : public Component {
  CONVOY_COMPONENT(PlayerHealth)
  static void describe(TypeBuilder<PlayerHealth>& t) {
    t.field("health", &PlayerHealth::health).field("maxHealth", &PlayerHealth::maxHealth);
    t.field("onDeath", &PlayerHealth::onDeath).field("hurtFlash", &PlayerHealth::hurtFlash);
    t.field("hurtSound", &PlayerHealth::hurtSound);
    t.op("Kill", &PlayerHealth::Kill);
  }

  float health = 100.0f;     ///< 0 to maxHealth.
  float maxHealth = 100.0f;
  SceneEvent onDeath;
  Ref<GameObject> hurtFlash; ///< Shown for a moment at each hit (a red screen edge).
  Ref<AudioSource> hurtSound;  ///< Played at each hit.

  bool dead() const { return health <= 0.0f; }
  /// Takes `amount` hit points.
  void takeDamage(float amount);
  /// Takes all of them.
  void Kill() { takeDamage(health); }

  void update() override;

 private:
  float flashLeft_ = 0.0f;
};

}  // namespace engine
