#include "levelplay/CutSceneTriger.h"

#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/physics/Collider.h"

namespace convoy {

void CutSceneTriger::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) startSequence(playCutscene());
}

engine::Sequence CutSceneTriger::playCutscene() {
  // The closing scene plays for the player: their time is up to the level's end.
  if (GamePlayHandler) {
    if (auto* held = GamePlayHandler->getComponent<Gameplay_Script_Handler>()) held->hold_countdown();
  }
  HeliControl->setActive(false);
  co_await engine::wait(0.5);
  CutScene->setActive(true);
  Heli->setActive(false);
  co_await engine::wait(5.0);
  Gameplay_Script_Handler* controller = GamePlayHandler->getComponent<Gameplay_Script_Handler>();
  if (!controller) throw engine::MissingReference("GamePlayHandler (no Gameplay_Script_Handler)");
  controller->level_complete_dailoug();
}

}  // namespace convoy
