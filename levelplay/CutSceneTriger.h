#pragma once
// CutSceneTriger: when the player's vehicle enters, the closing cutscene plays and then the level
// is complete.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class CutSceneTriger : public engine::Component {
  CONVOY_COMPONENT(CutSceneTriger)
  static void describe(engine::TypeBuilder<CutSceneTriger>& t) {
    t.field("HeliControl", &CutSceneTriger::HeliControl).field("CutScene", &CutSceneTriger::CutScene);
    t.field("Heli", &CutSceneTriger::Heli).field("GamePlayHandler", &CutSceneTriger::GamePlayHandler);
  }

  engine::Ref<engine::GameObject> HeliControl;      ///< Helicopter controls, hidden at once.
  engine::Ref<engine::GameObject> CutScene;         ///< The cutscene.
  engine::Ref<engine::GameObject> Heli;             ///< The playable helicopter, hidden during it.
  engine::Ref<engine::GameObject> GamePlayHandler;  ///< Carries the gameplay controller.

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence playCutscene();
};

}  // namespace convoy
