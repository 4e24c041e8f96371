#pragma once
// LevelsArchitecture_shooting: the set-up of one shooting level. At creation it hides the
// transport map, registers itself in `instance`, asks for the briefing, puts the first-person
// player at the start point and, in a sniper level, hands over the sniper weapon (index 6) as the
// weapon to start with. The briefing's OK activates the enemies and plays the intro cut-scene;
// every enemy's death notification is bound to EnemiesKilled, and the last one completes the level.

#include <cstdint>

#include "platform/combat/FpsPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class LevelsArchitecture_shooting : public engine::Component {
  CONVOY_COMPONENT(LevelsArchitecture_shooting)
  static void describe(engine::TypeBuilder<LevelsArchitecture_shooting>& t) {
    using L = LevelsArchitecture_shooting;
    t.field("selectedLevel_Prefs_Shooting", &L::selectedLevel_Prefs_Shooting).field("fPSPlayer", &L::fPSPlayer);
    t.field("FPS_Parent", &L::FPS_Parent).field("Fps_Player_new", &L::Fps_Player_new);
    t.field("FPS_controls", &L::FPS_controls).field("Enemies", &L::Enemies);
    t.field("TotalNoEnemies", &L::TotalNoEnemies).field("RemainingNoEnemies", &L::RemainingNoEnemies);
    t.field("Minimap", &L::Minimap).field("playerPos", &L::playerPos);
    t.field("Cutscene_delay", &L::Cutscene_delay).field("Cutscene", &L::Cutscene);
    t.field("isSniperlevel", &L::isSniperlevel);
    t.op("Enemies_initialisation", &L::Enemies_initialisation).op("cutscenecalled", &L::cutscenecalled);
    t.op("EnemiesKilled", &L::EnemiesKilled).op("FPS_initialisation", &L::FPS_initialisation);
    t.op("UpdateTargets", &L::UpdateTargets);
  }

  int32_t selectedLevel_Prefs_Shooting = 0;        ///< The level played, from the gameplay controller.
  engine::Ref<engine::FpsPlayer> fPSPlayer;        ///< The player; its weapon holder takes the sniper grant.
  engine::Ref<engine::GameObject> FPS_Parent;      ///< Root of the first-person rig.
  engine::Ref<engine::GameObject> Fps_Player_new;  ///< The player object placed at the start point.
  engine::Ref<engine::GameObject> FPS_controls;    ///< The on-screen combat controls.
  engine::Ref<engine::GameObject> Enemies;         ///< Parent of the level's enemies.
  int32_t TotalNoEnemies = 0;                      ///< Kills that complete the level.
  int32_t RemainingNoEnemies = 0;                  ///< Kills still needed.
  engine::Ref<engine::GameObject> Minimap;
  engine::Ref<engine::GameObject> playerPos;       ///< Start point.
  int32_t Cutscene_delay = 0;                      ///< Seconds of the intro cut-scene.
  engine::Ref<engine::GameObject> Cutscene;
  bool isSniperlevel = false;
  /// The live shooting set-up.
  static engine::Ref<LevelsArchitecture_shooting> instance;

  /// Index of the sniper weapon in the player's weapon list.
  static constexpr int32_t kSniperWeapon = 6;

  void awake() override;
  void start() override;
  /// Activates the enemies.
  void Enemies_initialisation();
  /// Plays the intro cut-scene.
  void cutscenecalled();
  /// Counts one kill.
  void EnemiesKilled();
  /// Shows the rig and puts the player at the start point.
  void FPS_initialisation();
  /// Shows the kill counter.
  void UpdateTargets();

 private:
  engine::Sequence Show_cutscene();
};

}  // namespace convoy
