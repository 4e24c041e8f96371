#include "shooting/LevelsArchitecture_shooting.h"

#include "levelplay/Gameplay_Script_Handler.h"
#include "levelplay/TimeScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PhysicsWorld.h"

namespace convoy {

engine::Ref<LevelsArchitecture_shooting> LevelsArchitecture_shooting::instance;

void LevelsArchitecture_shooting::awake() {
  Gameplay_Script_Handler& gsh = Gameplay_Script_Handler::gsh.require();
  gsh.map_transport->setActive(false);
  instance = this;
  selectedLevel_Prefs_Shooting = gsh.selectedLevel_Prefs_shootinglevel;
  gsh.display_objective_dailoug();
  FPS_initialisation();
  if (isSniperlevel) {
    engine::WeaponHolder& holder = fPSPlayer->weapons.require();
    holder.weapons.at(kSniperWeapon)->owned = true;
    holder.startWeapon = kSniperWeapon;
  }
  // On foot the camera, reset and horn controls do nothing, and the mouse aims rather than
  // clicks: only the pause stays, with its key beside it. No clock runs in a shooting level.
  if (TimeScript* timer = gsh.gameObject().getComponent<TimeScript>()) {
    timer->Stop = true;
    timer->Time_clock->setActive(false);
  }
  gsh.gp_2->setActive(false);
  gsh.gp_4->setActive(false);
}

void LevelsArchitecture_shooting::start() {
  // Overwrites whatever RemainingNoEnemies held, so TotalNoEnemies alone decides the count.
  RemainingNoEnemies = TotalNoEnemies;
  UpdateTargets();
}

void LevelsArchitecture_shooting::FPS_initialisation() {
  FPS_Parent->setActive(true);
  FPS_controls->setActive(true);
  Fps_Player_new->setActive(true);
  Minimap->setActive(true);
  engine::Transform& player = Fps_Player_new->transform();
  player.setPosition(playerPos->transform().position());
  player.setRotation(playerPos->transform().rotation());
  // The player's body moves with its object only from the next step; put it there now as well.
  if (engine::PhysicsWorld* world = engine().physics()) {
    world->teleport(*Fps_Player_new, player.position(), player.rotation());
  }
}

void LevelsArchitecture_shooting::UpdateTargets() {
  Gameplay_Script_Handler::gsh->UpdateTotalKills(TotalNoEnemies, RemainingNoEnemies);
}

void LevelsArchitecture_shooting::Enemies_initialisation() { Enemies->setActive(true); }

void LevelsArchitecture_shooting::cutscenecalled() { startSequence(Show_cutscene()); }

engine::Sequence LevelsArchitecture_shooting::Show_cutscene() {
  Cutscene->setActive(true);
  FPS_Parent->setActive(true);
  Fps_Player_new->setActive(true);
  Minimap->setActive(true);
  // The rig is active but the controls are off until the wait ends: with Cutscene_delay 5 they
  // return after 5 seconds, just before the cut-scene object is hidden.
  FPS_controls->setActive(false);
  co_await engine::wait(static_cast<float>(Cutscene_delay));
  FPS_controls->setActive(true);
  Cutscene->setActive(false);
}

void LevelsArchitecture_shooting::EnemiesKilled() {
  // With TotalNoEnemies 3, the calls leave 2, 1 and 0. The counter is shown before the check, so
  // it reads 0 by the time AllEnemiesKilled runs.
  --RemainingNoEnemies;
  UpdateTargets();
  if (RemainingNoEnemies <= 0) Gameplay_Script_Handler::gsh->AllEnemiesKilled();
}

}  // namespace convoy
