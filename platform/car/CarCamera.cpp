#include "platform/car/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29578f;
// A car that moves further than this in one frame has been put somewhere.
constexpr float kJump = 8.0f;        // m
constexpr float kLetOut = 6.0f;      // m/s the view goes back out once its way is clear

/// Yaw of a direction in degrees (0 along +Z, 90 along +X), or `fallback` when it is vertical.
float yawOf(const Vector3& direction, float fallback) {
  if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return fallback;
  return std::atan2(direction.x, direction.z) * kRadToDeg;
}

/// Moves an angle a share of the way towards another, the short way round.
float lerpAngle(float from, float to, float share) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return from + delta * share;
}

}  // namespace

void CarCamera::awake() {
  auto* camera = gameObject().getComponentInChildren<Camera>(true);
  GameObject& tagged = camera ? camera->gameObject() : gameObject();
  tagged.setTag(std::string(kCameraTag));
}

void CarCamera::onEnable() { placed_ = false; }

float CarCamera::clearReach(Engine& engine, const Vector3& from, const Vector3& to, const Rigidbody* ignore) {
  Vector3 line = to - from;
  const float whole = line.length();
  PhysicsWorld* physics = engine.physics();
  if (!physics || whole < 1e-4f) return whole;
  const Vector3 direction = line / whole;
  RaycastFilter filter;
  filter.hitTriggers = true;  // for the view blockers; other triggers are passed through
  filter.ignore = ignore;
  float travelled = 0.0f;
  for (int passes = 0; passes < 32 && travelled < whole; ++passes) {
    auto hit = physics->raycast(from + direction * travelled, direction, whole - travelled, filter);
    if (!hit) return whole;
    const float at = travelled + hit->distance;
    const Collider& c = *hit->collider;
    if (!c.isTrigger || c.gameObject().compareTag(std::string(kViewBlockerTag))) {
      return std::max(0.0f, at - kViewMargin);
    }
    travelled = at + 0.01f;
  }
  return whole;
}

void CarCamera::setTarget(GameObject* car) {
  target = car;
  snap();
}

void CarCamera::snap() {
  placed_ = false;
  if (target) place();
}

void CarCamera::lateUpdate() {
  if (target) place();
}

void CarCamera::place() {
  const Transform& car = target->transform();
  Vector3 carPosition = car.position();
  float wantYaw = yawOf(car.forward(), yaw_);
  float wantHeight = carPosition.y + height;
  if (placed_ && (carPosition - lastCar_).length() > kJump) {
    placed_ = false;  // put at its spawn: straight behind it, not a slow swing from where it was
  }
  lastCar_ = carPosition;
  if (!placed_) {
    reach_ = 1e9f;
    yaw_ = wantYaw;
    height_ = wantHeight;
    placed_ = true;
  } else {
    float dt = engine().time().deltaTime();
    yaw_ = lerpAngle(yaw_, wantYaw, std::clamp(rotationDamping * dt, 0.0f, 1.0f));
    height_ += (wantHeight - height_) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
  }
  Vector3 behind = Quaternion::euler(0.0f, yaw_, 0.0f) * Vector3::forward() * -distance;
  Vector3 position = carPosition + behind;
  position.y = height_;
  // In along the line from the car to just short of whatever stands between; out again slowly.
  const Vector3 look = carPosition + Vector3::up() * lookAtHeight;
  const float whole = (position - look).length();
  const float clear = clearReach(engine(), look, position, target->getComponent<Rigidbody>());
  reach_ = std::min(clear, reach_ + kLetOut * engine().time().deltaTime());
  const float use = std::min(whole, std::max(std::min(kNearest, whole), reach_));
  if (use < whole) position = look + (position - look) * (use / whole);
  transform().setPosition(position);
  transform().lookAt(look);
}

}  // namespace engine
