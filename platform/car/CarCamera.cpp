#include "platform/car/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29578f;
// A car that moves further than this in one frame has been put somewhere.
constexpr float kJump = 8.0f;        // m
constexpr float kLetOut = 6.0f;      // m/s the view goes back out once its way is clear
// Round the vehicle's body, how near a view may come before it goes over the vehicle instead (m):
// at its sides, and behind its tail (nearer, the tail or the roof fills the view); up to the
// height the view over the roof would take.
constexpr float kBodySide = 0.5f;
constexpr float kBodyBack = 1.2f;
// Held this far under its place by a ceiling (m), a view looks along the way instead.
constexpr float kTurnAlong = 2.0f;

/// Yaw of a direction in degrees (0 along +Z, 90 along +X), or `fallback` when it is vertical.
float yawOf(const Vector3& direction, float fallback) {
  if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return fallback;
  return std::atan2(direction.x, direction.z) * kRadToDeg;
}

/// The vehicle's heading: a turn about the vertical only, so pitch and roll stay out of the views.
Quaternion headingOf(const Transform& vehicle) {
  return Quaternion::euler(0.0f, yawOf(vehicle.forward(), 0.0f), 0.0f);
}

/// Moves an angle a share of the way towards another, the short way round.
float lerpAngle(float from, float to, float share) {
  // From 350 to 10 the difference of -340 becomes 20, so half a share gives 360 rather than
  // swinging back through 180.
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

std::optional<CarCamera::Body> CarCamera::bodyOf(const GameObject& vehicle) {
  std::optional<Body> body;
  auto add = [&](const GameObject& o, Vector3 offset) {
    for (const auto& c : o.components()) {
      auto* box = dynamic_cast<const BoxCollider*>(c.get());
      if (!box || box->isTrigger) continue;
      Vector3 half = box->size * 0.5f;
      Vector3 lo = offset + box->center - half;
      Vector3 hi = offset + box->center + half;
      if (!body) {
        body = Body{lo, hi};
        continue;
      }
      body->min = {std::min(body->min.x, lo.x), std::min(body->min.y, lo.y), std::min(body->min.z, lo.z)};
      body->max = {std::max(body->max.x, hi.x), std::max(body->max.y, hi.y), std::max(body->max.z, hi.z)};
    }
  };
  add(vehicle, {});
  for (std::size_t i = 0; i < vehicle.childCount(); ++i) {
    const GameObject& child = vehicle.child(i);
    add(child, child.transform().localPosition());
  }
  return body;
}

CarCamera::View CarCamera::fit(Engine& engine, const GameObject& vehicle, const Vector3& look, const Vector3& want,
                               float reachCap, float heightCap) {
  const Rigidbody* ignore = vehicle.getComponent<Rigidbody>();
  const Transform& car = vehicle.transform();
  const Quaternion heading = headingOf(car);
  const std::optional<Body> body = bodyOf(vehicle);
  const float nose = body ? body->max.z : 0.0f;
  View view{want, car.position() + heading * Vector3{0.0f, 0.0f, nose + kAimAhead}};
  // Under a ceiling (a tunnel's roof, a bridge's deck): as far behind, but just under it. A view
  // pulled in along its line instead would end up against the roof over the vehicle's back.
  float top = std::max(std::min(want.y, heightCap), look.y);
  const float headroom = top - look.y;
  if (headroom > 0.0f) {
    float up = clearReach(engine, look, look + Vector3::up() * headroom, ignore);
    const Vector3 spot{want.x, look.y, want.z};
    if (clearReach(engine, look, spot, ignore) >= (spot - look).length() - 1e-3f) {
      up = std::min(up, clearReach(engine, spot, spot + Vector3::up() * headroom, ignore));
    }
    top = look.y + up;
  }
  view.position.y = top;
  view.top = top;
  view.lowered = std::max(0.0f, want.y - top);
  // In along the line from the look point to just short of whatever stands between.
  const float whole = (view.position - look).length();
  view.clear = clearReach(engine, look, view.position, ignore);
  const float use = std::min({whole, view.clear, reachCap});
  if (use < whole) view.position = look + (view.position - look) * (whole > 0.0f ? use / whole : 0.0f);
  if (!body) return view;
  // So near that it would be in the vehicle, or see nothing but its back or its roof: over it,
  // looking down along the way.
  const Vector3 local = heading.inverse() * (view.position - car.position());
  const bool against = local.x > body->min.x - kBodySide && local.x < body->max.x + kBodySide &&
                       local.y < body->max.y + kOverRoof && local.z > body->min.z - kBodyBack &&
                       local.z < body->max.z + kBodySide;
  if (!against) return view;
  const float overZ = body->min.z + std::min(1.0f, (body->max.z - body->min.z) * 0.25f);
  const Vector3 roof = car.position() + heading * Vector3{0.0f, body->max.y + 0.1f, overZ};
  const Vector3 over = roof + Vector3::up() * kOverRoof;
  view.position = roof + Vector3::up() * clearReach(engine, roof, over, ignore);
  view.over = true;
  return view;
}

Quaternion CarCamera::facing(const View& view, const Quaternion& usual) {
  const Vector3 ahead = view.aim - view.position;
  if (!view.over && view.lowered <= 0.0f) return usual;
  if (ahead.lengthSquared() < 1e-6f) return usual;
  const Quaternion along = Quaternion::lookRotation(ahead);
  if (view.over) return along;
  // Held a little under its place it still looks as mounted; a couple of metres under, along the way.
  return slerp(usual, along, std::clamp(view.lowered / kTurnAlong, 0.0f, 1.0f));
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
    top_ = 1e9f;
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
  // Clear of what stands between and under a ceiling (in at once, out and up again slowly), or
  // over the car.
  const Vector3 look = carPosition + Vector3::up() * lookAtHeight;
  const float letOut = kLetOut * engine().time().deltaTime();
  const float cap = reach_ + letOut;
  const View view = fit(engine(), *target, look, position, cap, top_ + letOut);
  reach_ = std::min(view.clear, cap);
  top_ = view.lowered > 0.0f ? view.top : 1e9f;
  transform().setPosition(view.position);
  transform().lookAt(look);
  transform().setRotation(facing(view, transform().rotation()));
}

}  // namespace engine

