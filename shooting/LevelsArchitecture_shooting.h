#pragma once
// LevelsArchitecture_shooting: the set-up of a shooting level. For now it carries what the
// gameplay controller's pause and briefing use; the shooting missions fill in the rest.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class LevelsArchitecture_shooting : public engine::Component {
  CONVOY_COMPONENT(LevelsArchitecture_shooting)
  static void describe(engine::TypeBuilder<LevelsArchitecture_shooting>& t) {
    t.field("Fps_Player_new", &LevelsArchitecture_shooting::Fps_Player_new);
    t.field("Enemies", &LevelsArchitecture_shooting::Enemies);
    t.op("Enemies_initialisation", &LevelsArchitecture_shooting::Enemies_initialisation);
    t.op("cutscenecalled", &LevelsArchitecture_shooting::cutscenecalled);
  }

  engine::Ref<engine::GameObject> Fps_Player_new;  ///< The first-person player rig.
  engine::Ref<engine::GameObject> Enemies;         ///< Root of the level's enemy agents.
  /// The live shooting set-up.
  static engine::Ref<LevelsArchitecture_shooting> instance;

  void awake() override;
  /// Activates the enemies.
  void Enemies_initialisation();
  /// Plays the level's opening cutscene.
  void cutscenecalled();
};

}  // namespace convoy
