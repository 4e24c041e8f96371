/*
 * Looks the player's health up once at start, then copies it into the bar every frame, so 75
 * health fills 0.75.
 */
#include "shooting/SetPlayerHealth.h"

#include "platform/core/Engine.h"

namespace convoy {

void SetPlayerHealth::start() {
  ht = engine().findObjectOfType<engine::PlayerHealth>(true);
  ht.setFieldName("ht");
  if (engine::Image* bar = healthbar.get()) bar->fillAmount = 1.0f;
}

void SetPlayerHealth::update() {
  engine::Image* bar = healthbar.get();
  if (!bar) return;
  bar->fillAmount = fillFor(ht->health);
}

}  // namespace convoy
