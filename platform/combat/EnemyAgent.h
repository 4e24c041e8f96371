#pragma once
// EnemyAgent: an enemy soldier of the first-person combat package. It guards its post or walks
// its patrol until it sees the player (within its sight range and field of view, with nothing in
// between), hears a shot, or is hit; then it hunts: it runs along the navigation mesh of its
// combat area towards the player, and wherever it can see the player within firing range it
// stops, turns and fires (the first shot a moment after it catches sight, `reactionTime`), hitting by chance (`accuracy`, less at range and against a moving
// player, less damage at long range). Where its combat area has hunters advance in turns
// (`CombatArea::advancing`), only a few run at the player at once, each for `rushTime`; the
// others hold their ground for at least `holdTime` and fire from there when they can. A hit on it, its death and a shot landing near it are heard by the enemies around it
// (CombatArea::noise), so a shot from far off still sets the ones beside the victim hunting. At 0
// hit points it starts to fall at once, stays down, drops its gun on the ground beside it and
// raises `onDeath` once.
//
// Nothing of this runs while its combat area holds the fight (the game paused, or the player
// not in control yet: the intro's fly-over).
//
// The game's pause and resume drive its enabled state, `spawned` and `huntPlayer`; its behaviour
// also idles while its combat area reports the game paused.
//
// The object carries a kinematic Rigidbody and a CapsuleCollider (so shots hit it); its origin is
// at its feet.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class CombatArea;
class Collider;
class Rigidbody;

enum class EnemyState { Guard, Patrol, Hunt, Dead };
template <>
struct EnumNames<EnemyState> {
  static constexpr std::array<std::string_view, 4> names{"Guard", "Patrol", "Hunt", "Dead"};
};

class EnemyAgent : public Component {
  CONVOY_COMPONENT(EnemyAgent)
  static void describe(TypeBuilder<EnemyAgent>& t) {
    t.field("spawned", &EnemyAgent::spawned).field("huntPlayer", &EnemyAgent::huntPlayer);
    t.field("hitPoints", &EnemyAgent::hitPoints).field("patrolPoints", &EnemyAgent::patrolPoints);
    t.field("walkSpeed", &EnemyAgent::walkSpeed).field("runSpeed", &EnemyAgent::runSpeed);
    t.field("sightRange", &EnemyAgent::sightRange).field("sightAngle", &EnemyAgent::sightAngle);
    t.field("hearingRange", &EnemyAgent::hearingRange).field("fireRange", &EnemyAgent::fireRange);
    t.field("fireInterval", &EnemyAgent::fireInterval).field("damage", &EnemyAgent::damage);
    t.field("accuracy", &EnemyAgent::accuracy).field("eyeHeight", &EnemyAgent::eyeHeight);
    t.field("muzzleFlash", &EnemyAgent::muzzleFlash).field("fireSound", &EnemyAgent::fireSound);
    t.field("weapon", &EnemyAgent::weapon).field("reactionTime", &EnemyAgent::reactionTime);
    t.field("farReactionTime", &EnemyAgent::farReactionTime).field("farDamage", &EnemyAgent::farDamage);
    t.field("rushTime", &EnemyAgent::rushTime).field("holdTime", &EnemyAgent::holdTime);
    t.field("onDeath", &EnemyAgent::onDeath).field("state", &EnemyAgent::state).field("fallen", &EnemyAgent::fallen);
  }

  bool spawned = true;        ///< Has entered the fight.
  bool huntPlayer = false;    ///< Goes after the player.
  float hitPoints = 100.0f;
  std::vector<Ref<GameObject>> patrolPoints;  ///< Walked in turn; none: guards where it stands.
  float walkSpeed = 1.6f;     ///< On patrol (m/s).
  float runSpeed = 3.6f;      ///< Hunting (m/s).
  float sightRange = 45.0f;   ///< Sees the player this far (m).
  float sightAngle = 140.0f;  ///< Field of view (degrees).
  float hearingRange = 60.0f; ///< Hears shots this far (m).
  float fireRange = 30.0f;    ///< Fires from this close (m).
  float fireInterval = 1.4f;  ///< Seconds between shots.
  float damage = 7.0f;        ///< Health a hit takes from the player.
  float accuracy = 0.45f;     ///< Chance of a hit close up and against a standing player.
  float reactionTime = 0.8f;  ///< Seconds from catching sight of the player to the first shot.
  float farReactionTime = 0.0f;  ///< The same at `fireRange` (less nearer); 0: `reactionTime` at every range.
  float farDamage = 1.0f;     ///< Share of `damage` a hit does at `fireRange`; full from half of it in.
  float rushTime = 3.0f;      ///< Where its area lets hunters advance in turns: seconds of one advance.
  float holdTime = 3.0f;      ///< ... and seconds it then holds its ground before its next turn.
  float eyeHeight = 1.6f;     ///< Above the feet (m).
  Ref<GameObject> muzzleFlash;
  Ref<AudioSource> fireSound;
  Ref<GameObject> weapon;     ///< The gun in its hands (a child): dropped flat on the ground at death.
  SceneEvent onDeath;         ///< Raised once, when it dies.
  EnemyState state = EnemyState::Guard;
  float fallen = 0.0f;        ///< How far the dead body has gone over: 0 standing, 1 on the ground.

  bool dead() const { return state == EnemyState::Dead; }
  /// A shot takes `amount` hit points; the enemy knows where the player is from then on.
  void takeHit(float amount);
  /// A shot, a hit or a death sounded at `where`: within hearing, it hunts from then on.
  void hear(const Vector3& where);
  /// The corner points it is walking now (tests and the benchmark look).
  const std::vector<Vector3>& path() const { return path_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;

 private:
  GameObject* playerObject() const;
  bool canSee(GameObject& player, float distance);
  void walkPath(float speed, float dt);
  void face(const Vector3& point, float dt);
  void fireAt(GameObject& player, float distance, float trueDistance);
  bool mayAdvance(float dt);
  void endTurn();
  void die();
  void fall(float dt);

  CombatArea* area_ = nullptr;
  Ref<Rigidbody> body_;
  Ref<Collider> collider_;
  std::vector<Vector3> path_;
  std::size_t corner_ = 0;
  std::size_t patrolIndex_ = 0;
  Vector3 goal_;
  float repathIn_ = 0.0f;
  float lookIn_ = 0.0f;
  float fireIn_ = 0.5f;
  float flashLeft_ = 0.0f;
  float fallTime_ = 0.0f;  // seconds into the fall
  float fallYaw_ = 0.0f;  // heading at death: the fall keeps it
  Vector3 gunFrom_;       // where the gun was when it fell from the hands
  float faceYaw_ = 0.0f;        // the heading face() last set, good while the transform's
  uint64_t faceVersion_ = 0;    // version is still this
  bool seesPlayer_ = false;
  float rushLeft_ = 0.0f;  // of its turn to advance (advancing in turns)
  float holdLeft_ = 0.0f;  // before it may ask for its next turn
  float guardYaw_ = 0.0f;
  Vector3 lastPlayer_;
};

}  // namespace engine
