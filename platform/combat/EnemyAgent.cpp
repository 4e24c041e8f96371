#include "platform/combat/EnemyAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/combat/CombatArea.h"
#include "platform/combat/FigureMotion.h"
#include "platform/combat/PlayerHealth.h"
#include "platform/core/Engine.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Effects.h"

namespace engine {
namespace {
constexpr float kDegrees = 57.2957795f;
constexpr float kLookEvery = 0.2f;    // seconds between looks for the player
constexpr float kRepathEvery = 0.6f;  // seconds between path searches while hunting
constexpr float kFallTime = 0.6f;     // seconds a death fall takes
constexpr float kChest = 1.3f;        // where on the player enemies aim, above the feet

float yawOf(const Vector3& d) { return std::atan2(d.x, d.z) * kDegrees; }
}  // namespace

void EnemyAgent::awake() {
  body_ = gameObject().getComponent<Rigidbody>();
  collider_ = gameObject().getComponent<Collider>();
  guardYaw_ = transform().eulerAngles().y;
  goal_ = transform().position();
  // Spread the looks of a group over the steps.
  lookIn_ = kLookEvery * static_cast<float>(gameObject().siblingIndex() % 5) / 5.0f;
}

void EnemyAgent::onEnable() {
  area_ = CombatArea::of(gameObject());
  // A corpse that is switched off and on again must not rejoin the living.
  if (area_ && !dead()) area_->addAgent(*this);
}

void EnemyAgent::onDisable() {
  if (area_) area_->removeAgent(*this);
  area_ = nullptr;
}

GameObject* EnemyAgent::playerObject() const { return area_ ? area_->player.get() : nullptr; }

void EnemyAgent::hear(const Vector3& where) {
  if (dead() || (area_ && area_->holding()) || distance(where, transform().position()) > hearingRange) return;
  huntPlayer = true;
}

void EnemyAgent::takeHit(float amount) {
  if (dead()) return;
  hitPoints -= amount;
  huntPlayer = true;
  // A hit man cries out, and a death is heard as well: the ones around it come hunting.
  if (CombatArea* area = area_) area->noise(transform().position());
  if (hitPoints <= 0.0f) die();
}

void EnemyAgent::die() {
  state = EnemyState::Dead;
  huntPlayer = false;
  path_.clear();
  fallTime_ = 0.0f;
  fallYaw_ = transform().eulerAngles().y;
  if (GameObject* gun = weapon.get()) gunFrom_ = gun->transform().position();
  if (Collider* c = collider_.get()) c->setEnabled(false);
  if (GameObject* flash = muzzleFlash.get()) flash->setActive(false);
  flashLeft_ = 0.0f;
  if (area_) area_->removeAgent(*this);
  // The body goes over with the shot that killed it, in the same frame as the kill is counted.
  fall(engine().time().deltaTime());
  onDeath.invoke();
}

void EnemyAgent::fall(float dt) {
  // Topples backwards about the feet, quickly at first, and stays on the ground. The heading is
  // the one it died with: read back from a body turning through the vertical it would wander.
  fallTime_ = std::min(kFallTime, fallTime_ + std::max(dt, kFallTime * 0.08f));
  float t = fallTime_ / kFallTime;
  fallen = t;
  float eased = 1.0f - (1.0f - t) * (1.0f - t);
  transform().setEulerAngles({-90.0f * eased, fallYaw_, 0});
  if (GameObject* gun = weapon.get()) {
    // The gun leaves the hands and comes to lie flat on the ground beside the body.
    float yaw = fallYaw_ / kDegrees;
    Vector3 right{std::cos(yaw), 0, -std::sin(yaw)};
    Vector3 feet = transform().position();
    Vector3 rest = feet + right * 0.6f + Vector3{0, 0.05f, 0};
    Vector3 from = gunFrom_;
    float drop = t * t;
    gun->transform().setPosition({from.x + (rest.x - from.x) * t, from.y + (rest.y - from.y) * drop,
                                  from.z + (rest.z - from.z) * t});
    gun->transform().setRotation(Quaternion::euler({0, fallYaw_ + 70.0f * t, 0}));
  }
}

bool EnemyAgent::canSee(GameObject& player, float dist) {
  if (dist > sightRange) return false;
  Vector3 eye = transform().position() + Vector3{0, eyeHeight, 0};
  Vector3 target = player.transform().position() + Vector3{0, kChest, 0};
  Vector3 to = target - eye;
  if (!huntPlayer) {
    Vector3 flat{to.x, 0, to.z};
    Vector3 ahead = transform().forward();
    ahead.y = 0;
    float cosine = dot(flat.normalized(), ahead.normalized());
    if (cosine < std::cos(sightAngle * 0.5f / kDegrees)) return false;
  }
  PhysicsWorld* world = engine().physics();
  if (!world) return false;
  // Only the world blocks the view: the men of a crowd, its own body and the player's are passed
  // through, so the ray ends at the player's chest (nothing solid lies between the chest and the
  // player's own outline).
  RaycastFilter filter;
  filter.ignore = body_.get();
  filter.ignoreKinematic = true;
  auto hit = world->raycast(eye, to, to.length(), filter);
  if (!hit) return true;
  const GameObject* o = &hit->collider->gameObject();
  for (; o; o = o->parent()) {
    if (o == &player) return true;
  }
  return false;
}

void EnemyAgent::fixedUpdate() {
  if (dead() || !area_ || area_->holding()) return;
  const float dt = engine().time().deltaTime();
  GameObject* player = playerObject();
  PlayerHealth* health = player ? player->getComponent<PlayerHealth>() : nullptr;
  bool playerAlive = player && player->activeInHierarchy() && health && !health->dead();
  Vector3 here = transform().position();
  float playerDistance = playerAlive ? distance(here, player->transform().position()) : 1e9f;
  Vector3 playerMove = playerAlive ? player->transform().position() - lastPlayer_ : Vector3{};
  if (playerAlive) lastPlayer_ = player->transform().position();

  lookIn_ -= dt;
  if (lookIn_ <= 0.0f) {
    lookIn_ += kLookEvery;
    bool saw = seesPlayer_;
    seesPlayer_ = playerAlive && canSee(*player, playerDistance);
    if (seesPlayer_) huntPlayer = true;
    // A man who has just caught sight of the player (or of them again, round a corner) takes a
    // moment to bring his gun up: the player gets that moment to answer.
    if (seesPlayer_ && !saw) {
      // Farther off, a man takes longer to find the player in his sights.
      float far = farReactionTime > 0.0f ? farReactionTime : reactionTime;
      float reaction = reactionTime + (far - reactionTime) * std::clamp(playerDistance / fireRange, 0.0f, 1.0f);
      fireIn_ = std::max(fireIn_, reaction * engine().random().range(0.8f, 1.25f));
    }
  }

  if (huntPlayer && playerAlive) {
    state = EnemyState::Hunt;
    if (seesPlayer_ && playerDistance <= fireRange) {
      path_.clear();
      endTurn();
      face(player->transform().position(), dt);
      fireIn_ -= dt;
      if (fireIn_ <= 0.0f) {
        fireIn_ = fireInterval * engine().random().range(0.8f, 1.25f);
        float moving = playerMove.length() / std::max(dt, 1e-4f);
        fireAt(*player, playerDistance + (moving > 1.0f ? fireRange * 0.35f : 0.0f), playerDistance);
      }
      return;
    }
    if (!mayAdvance(dt)) {
      // Its mates have the turn: it holds where it is, facing the player, until its own comes.
      path_.clear();
      face(player->transform().position(), dt);
      return;
    }
    repathIn_ -= dt;
    if (repathIn_ <= 0.0f || path_.empty()) {
      repathIn_ = kRepathEvery;
      path_ = area_->navMesh().findPath(here, player->transform().position());
      corner_ = 1;
    }
    walkPath(runSpeed, dt);
    return;
  }

  if (!patrolPoints.empty()) {
    state = EnemyState::Patrol;
    if (path_.empty() || corner_ >= path_.size()) {
      GameObject* next = patrolPoints[patrolIndex_ % patrolPoints.size()].get();
      patrolIndex_ = (patrolIndex_ + 1) % patrolPoints.size();
      if (next) {
        path_ = area_->navMesh().findPath(here, next->transform().position());
        corner_ = 1;
      }
    }
    walkPath(walkSpeed, dt);
  } else {
    state = EnemyState::Guard;
    Vector3 euler = transform().eulerAngles();
    float turn = std::remainder(guardYaw_ - euler.y, 360.0f);
    if (std::abs(turn) > 0.5f) transform().setEulerAngles({0, euler.y + std::clamp(turn, -90.0f * dt, 90.0f * dt), 0});
  }
}

bool EnemyAgent::mayAdvance(float dt) {
  if (!area_ || area_->advancing <= 0) return true;
  if (rushLeft_ > 0.0f) {
    rushLeft_ -= dt;
    if (rushLeft_ > 0.0f) return true;
    endTurn();
    holdLeft_ = holdTime * engine().random().range(0.8f, 1.25f);
    return false;
  }
  holdLeft_ -= dt;
  if (holdLeft_ > 0.0f || !area_->startTurn(*this)) return false;
  rushLeft_ = rushTime;
  return true;
}

void EnemyAgent::endTurn() {
  rushLeft_ = 0.0f;
  if (area_) area_->endTurn(*this);
}

void EnemyAgent::walkPath(float speed, float dt) {
  if (corner_ >= path_.size()) {
    path_.clear();
    return;
  }
  Vector3 here = transform().position();
  Vector3 target = path_[corner_];
  Vector3 flat{target.x - here.x, 0, target.z - here.z};
  float left = flat.length();
  float step = speed * dt;
  if (left <= step) {
    transform().setPosition({target.x, target.y, target.z});
    ++corner_;
    return;
  }
  // Hunters stop a little short of the player rather than walking into them.
  if (huntPlayer && corner_ + 1 == path_.size() && left < 2.5f) return;
  Vector3 next = here + flat / left * step;
  next.y = here.y + (target.y - here.y) * std::min(1.0f, step / left);
  bool ownPose = transform().version() == faceVersion_;
  transform().setPosition(next);
  if (ownPose) faceVersion_ = transform().version();
  face(target, dt);
}

void EnemyAgent::face(const Vector3& point, float dt) {
  Vector3 d = point - transform().position();
  if (d.x * d.x + d.z * d.z < 1e-6f) return;
  float want = yawOf(d);
  // The heading it set itself, while nothing else has moved it since: reading the angles back
  // from the rotation was a seventh of a crowd's frame.
  float now = transform().version() == faceVersion_ ? faceYaw_ : transform().eulerAngles().y;
  float turn = std::remainder(want - now, 360.0f);
  float most = 360.0f * dt;
  faceYaw_ = now + std::clamp(turn, -most, most);
  transform().setEulerAngles({0, faceYaw_, 0});
  faceVersion_ = transform().version();
}

void EnemyAgent::fireAt(GameObject& player, float effectiveDistance, float trueDistance) {
  if (GameObject* flash = muzzleFlash.get()) {
    flash->setActive(true);
    flashLeft_ = 0.06f;
    engine().effects().emit(EffectKind::MuzzleFlash, flash->transform().position(), transform().forward(), 1.4f);
  }
  if (AudioSource* sound = fireSound.get()) sound->play();
  auto* health = player.getComponent<PlayerHealth>();
  if (health) health->shotAt(transform().position());
  float falloff = std::clamp(1.15f - effectiveDistance / fireRange * 0.6f, 0.3f, 1.0f);
  float share = 1.0f - (1.0f - farDamage) * std::clamp(trueDistance / fireRange * 2.0f - 1.0f, 0.0f, 1.0f);
  if (engine().random().value() < accuracy * falloff && health) health->takeDamage(damage * share);
}

void EnemyAgent::update() {
  const float dt = engine().time().deltaTime();
  // Its arms come up to the gun while it has the player in its sights.
  if (FigureMotion* figure = gameObject().getComponent<FigureMotion>()) figure->aim = seesPlayer_ && !dead();
  if (flashLeft_ > 0.0f) {
    flashLeft_ -= dt;
    if (flashLeft_ <= 0.0f) {
      if (GameObject* flash = muzzleFlash.get()) flash->setActive(false);
    }
  }
  if (dead() && fallTime_ < kFallTime && dt > 0.0f) fall(dt);
}

}  // namespace engine
