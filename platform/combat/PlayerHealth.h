#pragma once
// PlayerHealth: the first-person player's health, 0 to 100, which the HUD's health display shows.
// Hits take from it; at 0 the player is dead and `onDeath` runs once (the scene binds it to the
// level's failure). Every shot fired at the player, hit or miss, lights the mark of `incoming`
// on the side it came from for a moment: its children are the marks at the screen's top (ahead),
// right, bottom (behind) and left edges, in that order.
// A hit tints the whole screen, except while the `scope` overlay is up: then only
// `scopeFlash`, a rim round the scope's window, lights, so the target inside stays in view.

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
    t.field("hurtSound", &PlayerHealth::hurtSound).field("incoming", &PlayerHealth::incoming);
    t.field("incomingSide", &PlayerHealth::incomingSide);
    t.field("scope", &PlayerHealth::scope).field("scopeFlash", &PlayerHealth::scopeFlash);
    t.op("Kill", &PlayerHealth::Kill);
  }

  float health = 100.0f;     ///< 0 to maxHealth.
  float maxHealth = 100.0f;
  SceneEvent onDeath;
  Ref<GameObject> hurtFlash; ///< Shown for a moment at each hit (a red screen edge).
  Ref<GameObject> scope;       ///< The scope overlay: while it is up, hits light `scopeFlash` instead.
  Ref<GameObject> scopeFlash;  ///< Shown for a moment at a hit while scoped (a rim round the window).
  Ref<AudioSource> hurtSound;  ///< Played at each hit.
  Ref<GameObject> incoming;    ///< The edge marks of incoming fire: ahead, right, behind, left.
  int32_t incomingSide = -1;   ///< The side of the last shot at the player (0 ahead, 1 right, 2 behind, 3 left), -1 none.

  bool dead() const { return health <= 0.0f; }
  /// Takes `amount` hit points.
  void takeDamage(float amount);
  /// A shot was fired at the player from `from`: shows where it came from.
  void shotAt(const Vector3& from);
  /// The side (0 ahead, 1 right, 2 behind, 3 left) a shot from `from` comes from, for a body at
  /// `at` facing `forward`.
  static int32_t sideOf(const Vector3& from, const Vector3& at, const Vector3& forward);
  /// Takes all of them.
  void Kill() { takeDamage(health); }

  void update() override;

 private:
  void showFlash(bool on);

  float flashLeft_ = 0.0f;
  float incomingLeft_ = 0.0f;
};

}  // namespace engine
