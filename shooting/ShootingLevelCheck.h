#pragma once
// ShootingLevelCheck: the shooting levels' part of `convoy --check-scenes`. The set-up and the
// combat package check no references at run time, so a level whose data lacks one stops part-way
// when a player gets there. For every shooting level object a gameplay controller lists, it
// reports, with the file and the object's path:
//
//   - the set-up's references (rig, player, controls, enemies, minimap, start point, cut-scene),
//     a player with a weapon holder and a health display, a cut-scene length of 0 or more;
//   - that `TotalNoEnemies` equals the number of enemies under `Enemies` whose death runs this
//     level's EnemiesKilled (a level that counts more could never be won), and that every enemy
//     has a body and a collider and belongs to a combat area;
//   - in a sniper level, a scoped weapon at index 6 of the weapon list.
//
// Level objects without a LevelsArchitecture_shooting and empty entries are skipped.

#include <string>

namespace engine {
class Engine;
class Scene;
struct SceneReport;
}  // namespace engine

namespace convoy {

void checkShootingLevels(engine::Engine& engine, const engine::Scene& scene, const std::string& file,
                         engine::SceneReport& report);

}  // namespace convoy
