#pragma once
// CombatArea: the ground of one fight. It builds the navigation mesh of the static colliders
// inside its box (centred on its object, `size` across) when the fight starts, keeps the list of
// its living enemies, passes the sound of shots to those within hearing, and tells them whether
// the game is paused: the flag is a bool field named in the scene (`pauseField` of the
// `pauseComponent` on `pauseSource`), read once per physics step. The fight is also held while
// the player has no control: until `playerControls` shows (it is hidden through the intro's
// fly-over), no enemy looks, hunts, hears or fires. With `advancing` set, hunters take turns to
// run at the player, that many at a time. Enemies under the area's object belong to it.

#include <memory>
#include <string>
#include <vector>

#include "platform/combat/NavMesh.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class EnemyAgent;
struct FieldInfo;

class CombatArea : public Component {
  CONVOY_COMPONENT(CombatArea)
  static void describe(TypeBuilder<CombatArea>& t) {
    t.field("size", &CombatArea::size).field("player", &CombatArea::player);
    t.field("pauseSource", &CombatArea::pauseSource).field("pauseComponent", &CombatArea::pauseComponent);
    t.field("pauseField", &CombatArea::pauseField).field("playerControls", &CombatArea::playerControls);
    t.field("advancing", &CombatArea::advancing);
  }

  Vector3 size{120, 30, 120};      ///< Extent of the walkable box (m), centred on the object.
  Ref<GameObject> player;          ///< The first-person player's object.
  Ref<GameObject> pauseSource;     ///< Object holding the pause flag.
  std::string pauseComponent;      ///< Component type on it.
  std::string pauseField;          ///< Its bool field that pauses the enemies.
  Ref<GameObject> playerControls;  ///< The player's controls: while hidden, the fight waits. None: never waits.
  int32_t advancing = 0;           ///< Hunters that may run at the player at one time; 0: all of them.

  /// The navigation mesh (built at the first call if the area has not started yet).
  const NavMesh& navMesh();
  /// The game is paused: enemies do nothing.
  bool paused();
  /// The enemies do nothing now: the game is paused or the player is not in control yet.
  bool holding();
  /// A shot or other loud sound at `where`, heard by enemies within their hearing range.
  void noise(const Vector3& where);
  /// Living enemies of the area (those enabled on active objects).
  const std::vector<EnemyAgent*>& agents() const { return agents_; }
  void addAgent(EnemyAgent& agent);
  void removeAgent(EnemyAgent& agent);
  /// A hunter asks for its turn to advance: granted while fewer than `advancing` have one.
  bool startTurn(EnemyAgent& agent);
  void endTurn(EnemyAgent& agent);
  /// Hunters advancing now (those with a turn).
  std::size_t advancers() const { return advancers_.size(); }

  /// The area an object's enemy belongs to: the nearest one up its parents.
  static CombatArea* of(const GameObject& object);
  /// Collects the triangles of static solid colliders overlapping the box `lo`..`hi`.
  static void collectGeometry(Engine& engine, const Vector3& lo, const Vector3& hi, std::vector<Vector3>& vertices,
                              std::vector<int32_t>& triangles);

  void start() override;

 private:
  void buildNavMesh();

  NavMesh nav_;
  bool built_ = false;
  std::vector<EnemyAgent*> agents_;
  std::vector<EnemyAgent*> advancers_;
  const FieldInfo* pauseInfo_ = nullptr;
  Component* pauseOwner_ = nullptr;
  uint64_t pauseFrame_ = ~uint64_t{0};
  bool pausedNow_ = false;
};

}  // namespace engine
