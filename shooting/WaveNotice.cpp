/*
 * Polls the wave each frame until it is announced, then spends later frames counting the notice
 * down.
 */
#include "shooting/WaveNotice.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace convoy {

void WaveNotice::update() {
  engine::GameObject* shown = notice.get();
  if (!announced) {
    // A dead enemy counts too, so one killed before it began hunting still announces the wave.
    bool coming = std::any_of(wave.begin(), wave.end(), [](const engine::Ref<engine::EnemyAgent>& e) {
      return e && e->isActiveAndEnabled() && (e->huntPlayer || e->dead());
    });
    if (!coming || !shown) return;
    announced = true;
    left_ = seconds;
    engine::Text* text = shown->getComponent<engine::Text>();
    if (!text) text = shown->getComponentInChildren<engine::Text>(true);
    if (text) text->text = message;
    shown->setActive(true);
    return;
  }
  if (left_ <= 0.0f) return;
  left_ -= engine().time().deltaTime();
  if (left_ <= 0.0f && shown) shown->setActive(false);
}

void WaveNotice::onDisable() {
  // Updates stop while disabled, so the notice is hidden here; otherwise it would stay up.
  if (engine::GameObject* shown = notice.get(); shown && left_ > 0.0f) shown->setActive(false);
  left_ = 0.0f;
}

}  // namespace convoy
