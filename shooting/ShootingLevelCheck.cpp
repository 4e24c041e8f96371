/*
 * Walks a scene's objects and, for each shooting level a gameplay controller lists, collects what
 * its data lacks into the report. Each level gets its own short-lived LevelCheck, whose run() goes
 * on after most problems so that one pass can list many. Nothing in the scene is changed; the
 * results are entries added to `issues`.
 */
#include "shooting/ShootingLevelCheck.h"

#include <functional>
#include <set>
#include <vector>

#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/combat/CombatArea.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/LevelsArchitecture_shooting.h"

namespace convoy {
namespace {

using engine::GameObject;

// Visits each object before its children, depth first. The lambda is held in a std::function
// because it has to call itself.
void forEachObject(const engine::Scene& scene, const std::function<void(GameObject&)>& visit) {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    visit(o);
    for (const auto& c : o.children()) walk(*c);
  };
  for (const auto& root : scene.roots()) walk(*root);
}

// Holds references to the caller's data, so it must not outlive the call that builds it.
struct LevelCheck {
  const std::string& file;
  engine::SceneReport& out;
  const LevelsArchitecture_shooting& setup;
  int level;
  std::set<std::string> seen;

  void problem(const GameObject& where, const std::string& message) {
    std::string text = "shooting level " + std::to_string(level) + ": " + message;
    // The path and message together form the key, so the same problem at the same path is reported
    // once per level. Two enemies with an identical path and fault therefore give one entry.
    if (seen.insert(where.path() + "\n" + text).second) out.issues.push_back({file, where.path(), text});
  }
  void problem(const std::string& message) { problem(setup.gameObject(), message); }

  // Reports an empty reference and returns whether it may be followed, so callers test the result
  // before dereferencing.
  template <class R>
  bool need(const R& ref, const char* field) {
    if (ref.get()) return true;
    problem(std::string(field) + " is empty");
    return false;
  }

  // A binding counts only if object, component and operation all match; one that targets another
  // level's object does not. Returning at the first match counts an enemy bound twice once.
  bool diesIntoThisLevel(const engine::EnemyAgent& enemy) const {
    for (const engine::EventBinding& b : enemy.onDeath.bindings) {
      if (b.target.get() == &setup.gameObject() && b.component == LevelsArchitecture_shooting::kTypeName &&
          b.operation == "EnemiesKilled") {
        return true;
      }
    }
    return false;
  }

  void run() {
    need(setup.FPS_Parent, "FPS_Parent");
    need(setup.FPS_controls, "FPS_controls");
    need(setup.Minimap, "Minimap");
    need(setup.playerPos, "playerPos");
    need(setup.Cutscene, "Cutscene");
    if (setup.Cutscene_delay < 0) problem("Cutscene_delay is below 0");
    if (need(setup.Fps_Player_new, "Fps_Player_new") &&
        !setup.Fps_Player_new->getComponent<engine::PlayerHealth>()) {
      problem(*setup.Fps_Player_new, "the player has no PlayerHealth (the health display)");
    }
    engine::WeaponHolder* holder = nullptr;
    if (need(setup.fPSPlayer, "fPSPlayer")) {
      holder = setup.fPSPlayer->weapons.get();
      if (!holder) problem(setup.fPSPlayer->gameObject(), "the player has no weapon holder");
    }
    // A missing holder has been reported above, so the weapon list is examined only when there is
    // one. The size test must come first, as it guards the two lookups by index.
    if (setup.isSniperlevel && holder) {
      const auto& list = holder->weapons;
      if (list.size() <= static_cast<std::size_t>(LevelsArchitecture_shooting::kSniperWeapon) ||
          !list[LevelsArchitecture_shooting::kSniperWeapon] ||
          !list[LevelsArchitecture_shooting::kSniperWeapon]->scoped) {
        problem("a sniper level needs a scoped weapon at index 6 of the weapon list");
      }
    }
    // Without the parent object there are no enemies to gather, and comparing the total would only
    // add a misleading second problem.
    if (!need(setup.Enemies, "Enemies")) return;
    std::vector<engine::EnemyAgent*> enemies;
    setup.Enemies->getComponentsInChildren<engine::EnemyAgent>(enemies, true);
    int wired = 0;
    for (engine::EnemyAgent* e : enemies) {
      GameObject& o = e->gameObject();
      if (diesIntoThisLevel(*e)) {
        ++wired;
      } else {
        problem(o, "its death is not bound to this level's EnemiesKilled");
      }
      if (!o.getComponent<engine::Rigidbody>() || !o.getComponent<engine::Collider>()) {
        problem(o, "an enemy needs a Rigidbody and a collider on its object (shots find it by them)");
      }
      if (!engine::CombatArea::of(o)) problem(o, "the enemy is under no CombatArea (no paths, no pause)");
    }
    // Compares with the wired enemies, not all those found: a total of 5 with 5 enemies, one of
    // them unbound, is reported as 5 but 4.
    if (wired != setup.TotalNoEnemies) {
      problem("TotalNoEnemies is " + std::to_string(setup.TotalNoEnemies) + " but " + std::to_string(wired) +
              " enemies report their deaths to this level");
    }
  }
};

}  // namespace

void checkShootingLevels(engine::Engine&, const engine::Scene& scene, const std::string& file,
                         engine::SceneReport& out) {
  forEachObject(scene, [&](GameObject& o) {
    auto* g = o.getComponent<Gameplay_Script_Handler>();
    if (!g) return;
    const auto& levels = g->totalLevels_Shooting;
    // Starts at 1, so entry 0 is not checked and the index serves as the level number in messages.
    for (std::size_t n = 1; n < levels.size(); ++n) {
      GameObject* level = levels[n].get();
      auto* setup = level ? level->getComponent<LevelsArchitecture_shooting>() : nullptr;
      if (!setup) continue;
      LevelCheck{file, out, *setup, static_cast<int>(n), {}}.run();
    }
  });
}

}  // namespace convoy
