#include "platform/car/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// Below this forward speed (m/s) the brake input backs the car up instead of braking.
constexpr float kStoppedSpeed = 1.0f;
// Share of a wheel's sideways slide that its tyre takes out per step; all of it would make the car
// twitch, since the four wheels pull on one body.
constexpr float kSideStiffness = 0.5f;
// A wheel in the air keeps this share of its spin per step.
constexpr float kAirSpinKeep = 0.98f;
constexpr float kRadToDeg = 57.29578f;
// Pressing a pedal below this speed (m/s) counts towards being wedged; moving faster than
// kFreeSpeed shows the car is free again.
constexpr float kWedgedSpeed = 0.5f;
constexpr float kFreeSpeed = 1.5f;
// The lock never shrinks below this share of `maxSteerAngle`, however fast the car goes.
constexpr float kLeastLock = 0.08f;
// Driven this long without getting anywhere, with the steering well over, the steered wheels claw
// sideways with this share of the drive.
constexpr float kPinnedSeconds = 0.3f;
constexpr float kClawShare = 1.0f;
// Meanwhile the driven wheels push with this share of their drive, so that the nose is not held
// against the wall by the car's own push.
constexpr float kPinnedDrive = 0.5f;
constexpr float kPinnedSideGrip = 0.15f;
// Above `junctionSpeed` the junction's sideways bound gives way to the one at speed, which holds
// from this many times that speed on.
constexpr float kJunctionFadeEnd = 1.5f;

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float sign(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

/// The horizontal part of `v`, normalised, or zero when `v` is (nearly) vertical.
Vector3 flat(const Vector3& v) {
  Vector3 f{v.x, 0.0f, v.z};
  return f.lengthSquared() > 1e-6f ? f.normalized() : Vector3{};
}

}  // namespace

float CarController::speed() const {
  auto* body = gameObject().getComponent<Rigidbody>();
  return body ? dot(body->velocity, transform().forward()) : 0.0f;
}

void CarController::refreshWheels() {
  std::vector<CarWheel*> found;
  gameObject().getComponentsInChildren<CarWheel>(found);
  wheels_.assign(found.begin(), found.end());
}

void CarController::start() { refreshWheels(); }

float CarController::wheelbase() const {
  float steered = 0.0f, fixed = 0.0f;
  int nSteered = 0, nFixed = 0;
  for (const Ref<CarWheel>& ref : wheels_) {
    const CarWheel* w = ref.get();
    if (!w) continue;
    float along = transform().inverseTransformPoint(w->transform().position()).z;
    if (w->steer) steered += along, ++nSteered;
    else fixed += along, ++nFixed;
  }
  if (nSteered == 0 || nFixed == 0) return 0.0f;
  return std::abs(steered / nSteered - fixed / nFixed);
}

float CarController::lateralBound(float forwardSpeed) const {
  if (steerLateralAcceleration <= 0.0f) return 0.0f;  // no bound at all
  const float v = std::abs(forwardSpeed);
  const float slow = std::max(junctionLateralAcceleration, steerLateralAcceleration);
  if (junctionSpeed <= 0.0f || v >= kJunctionFadeEnd * junctionSpeed) return steerLateralAcceleration;
  if (v <= junctionSpeed) return slow;
  const float t = (v - junctionSpeed) / ((kJunctionFadeEnd - 1.0f) * junctionSpeed);
  return slow + (steerLateralAcceleration - slow) * t;
}

float CarController::steerLock(float forwardSpeed) const {
  const float lock = std::max(0.0f, maxSteerAngle);
  const float v2 = forwardSpeed * forwardSpeed;
  const float base = wheelbase();
  const float bound = lateralBound(forwardSpeed);
  if (v2 < 1e-4f || base <= 0.0f || bound <= 0.0f) return lock;
  // A turn of radius R = wheelbase / tan(angle) at speed v asks v² / R sideways.
  float limited = std::atan(base * bound / v2) * kRadToDeg;
  return std::clamp(limited, lock * kLeastLock, lock);
}

bool CarController::upset() const { return transform().up().y < 0.5f; }

int CarController::groundedWheels() const {
  int n = 0;
  for (const Ref<CarWheel>& ref : wheels_) {
    if (const CarWheel* w = ref.get(); w && w->isGrounded()) ++n;
  }
  return n;
}

void CarController::fixedUpdate() {
  auto* body = gameObject().getComponent<Rigidbody>();
  PhysicsWorld* world = engine().physics();
  if (!body || !world) return;
  const float dt = engine().time().fixedDeltaTime();
  const Transform& car = transform();
  const Vector3 up = car.up();
  const Vector3 forward = car.forward();
  const float forwardSpeed = dot(body->velocity, forward);

  // The steering winds in over a moment and comes back quicker; the lock shrinks with speed.
  const float lock = std::max(maxSteerAngle, 1e-3f);
  const float wanted = std::clamp(steerInput, -1.0f, 1.0f);
  const bool returning = std::abs(wanted) < std::abs(steerShare_) || wanted * steerShare_ < 0.0f;
  steerShare_ = moveTowards(steerShare_, wanted, (returning ? std::max(steerReturnSpeed, steerSpeed) : steerSpeed) / lock * dt);
  steerAngle_ = steerShare_ * steerLock(forwardSpeed);

  // Brake pedal: slows a car that rolls forwards, backs up one that has (nearly) stopped.
  float drive = std::clamp(throttleInput, -1.0f, 1.0f);
  float braking = 0.0f;
  float brakePedal = std::clamp(brakeInput, 0.0f, 1.0f);
  if (forwardSpeed > kStoppedSpeed) braking = brakePedal;
  else drive = std::clamp(drive - brakePedal, -1.0f, 1.0f);
  // Pulling the hand-brake works the brakes too: the rear wheels lock and skid while the others
  // brake as under the pedal, so a straight stop is at least as short as with the brake. It also
  // takes the drive off, so that a car on the hand-brake stays where it is whatever else is held.
  if (handbrakeInput) {
    braking = 1.0f;
    drive = 0.0f;
  }
  // With no pedal at all the car slows as a player expects of one let go: to rest in seconds.
  const bool coasting = drive == 0.0f && braking == 0.0f;

  const float pedal = std::max(std::abs(throttleInput), std::clamp(brakeInput, 0.0f, 1.0f));
  if (std::abs(forwardSpeed) > kFreeSpeed || body->isKinematic) wedgedFor_ = 0.0f;
  else if (pedal > 0.0f && std::abs(forwardSpeed) < kWedgedSpeed && !handbrakeInput) wedgedFor_ += dt;
  stillFor_ = body->isKinematic || body->velocity.length() >= kWedgedSpeed ? 0.0f : stillFor_ + dt;
  const bool pinned = wedgedFor_ >= kPinnedSeconds && std::abs(steerShare_) > 0.5f && drive > 0.0f;

  // Which wheels touch the ground, and where.
  struct Ground {
    CarWheel* wheel = nullptr;
    RaycastHit hit;
    bool touching = false;
  };
  std::vector<Ground> ground;
  int touching = 0, motors = 0, lockable = 0, steered = 0;
  const float reach = suspensionDistance;
  for (const Ref<CarWheel>& ref : wheels_) {
    CarWheel* wheel = ref.get();
    if (!wheel || !wheel->isActiveAndEnabled()) continue;
    Ground g;
    g.wheel = wheel;
    RaycastFilter filter;
    filter.ignore = body;
    if (auto hit = world->raycast(wheel->transform().position(), -up, reach + wheel->radius, filter)) {
      g.hit = *hit;
      g.touching = true;
      ++touching;
    }
    if (wheel->motor) ++motors;
    if (wheel->steer) ++steered;
    if (wheel->handbrake) ++lockable;
    ground.push_back(g);
  }
  const int wheelCount = static_cast<int>(ground.size());
  if (wheelCount == 0) return;

  // The mass each touching wheel carries, for forces that must stop a slide but not reverse it.
  const float share = std::max(body->mass, 1e-4f) / static_cast<float>(std::max(touching, 1));
  const Vector3 centre = body->worldCenterOfMass();
  for (Ground& g : ground) {
    CarWheel& wheel = *g.wheel;
    bool locked = handbrakeInput && wheel.handbrake;
    if (!g.touching || body->isKinematic) {
      wheel.grounded_ = g.touching;
      wheel.compression_ = 0.0f;
      wheel.angularSpeed_ = body->isKinematic ? 0.0f : (locked ? 0.0f : wheel.angularSpeed_ * kAirSpinKeep);
      placeModel(wheel, dt);
      continue;
    }
    const RaycastHit& hit = g.hit;
    float compression = std::clamp(reach + wheel.radius - hit.distance, 0.0f, reach);
    Vector3 pointVelocity = body->pointVelocity(hit.point);
    float closing = -dot(pointVelocity, up);
    float load = std::max(0.0f, spring * compression + damper * closing);
    body->addForceAtPosition(up * load, hit.point);

    // The tyre's own axes on the ground.
    Vector3 heading = wheel.steer ? Quaternion::angleAxis(steerAngle_, up) * forward : forward;
    Vector3 along = (heading - hit.normal * dot(heading, hit.normal)).normalized();
    Vector3 across = cross(hit.normal, along);
    float alongSpeed = dot(pointVelocity, along);
    float acrossSpeed = dot(pointVelocity, across);

    float push = 0.0f;
    if (wheel.motor && motors > 0) {
      if (drive > 0.0f) {
        push = drive * motorForce / static_cast<float>(motors) * std::max(0.0f, 1.0f - forwardSpeed / maxSpeed);
        if (pinned) push *= kPinnedDrive;
      } else if (drive < 0.0f) {
        push = drive * reverseForce / static_cast<float>(motors) *
               std::max(0.0f, 1.0f + forwardSpeed / maxReverseSpeed);
      }
    }
    // Brakes, the engine and rolling resistance hold the wheel back, at most enough to stop its
    // share this step. A locked wheel skids: it holds back with all the grip it has.
    float limit = grip * load;
    float holding = braking * brakeForce / static_cast<float>(wheelCount) + rollingResistance * load;
    if (coasting) holding += coastDeceleration * share;
    if (locked && lockable > 0) holding = std::max(holding + handbrakeForce / static_cast<float>(lockable), limit);
    float stopping = share * std::abs(alongSpeed) / dt;
    float longitudinal = push - sign(alongSpeed) * std::min(holding, stopping);
    float lateral = -acrossSpeed * share / dt * kSideStiffness;
    if (wheel.steer && pinned) lateral *= kPinnedSideGrip;  // the clawing wheels scrub sideways

    // Friction limits each direction, and both together.
    lateral = std::clamp(lateral, -limit * (locked ? handbrakeGrip : 1.0f), limit * (locked ? handbrakeGrip : 1.0f));
    longitudinal = std::clamp(longitudinal, -limit, limit);
    float total = std::sqrt(lateral * lateral + longitudinal * longitudinal);
    if (total > limit && total > 0.0f) {
      lateral *= limit / total;
      longitudinal *= limit / total;
    }
    Vector3 at = hit.point + up * (dot(centre - hit.point, up) * std::clamp(antiRoll, 0.0f, 1.0f));
    body->addForceAtPosition(along * longitudinal + across * lateral, at);
    if (wheel.steer && pinned && steered > 0) {
      // Nose-on against a wall the driven wheels only push the car into it, and the steered ones,
      // which roll only the way they point, hold its nose there: they claw sideways, the way the
      // player steers, so the nose scrapes along the wall until the car drives off along it.
      const float claw = drive * motorForce * kClawShare / static_cast<float>(steered);
      body->addForceAtPosition(across * (claw * sign(steerShare_)), at);
    }

    wheel.grounded_ = true;
    wheel.compression_ = compression;
    wheel.angularSpeed_ = locked ? 0.0f : alongSpeed / std::max(wheel.radius, 1e-3f);
    placeModel(wheel, dt);
  }
}

void CarController::placeModel(CarWheel& wheel, float dt) const {
  wheel.spinDegrees_ = wrapDegrees(wheel.spinDegrees_ + wheel.angularSpeed_ * kRadToDeg * dt);
  GameObject* model = wheel.model.get();
  if (!model) return;
  const Transform& mount = wheel.transform();
  Vector3 up = transform().up();
  model->transform().setPosition(mount.position() - up * (suspensionDistance - wheel.compression_));
  float steer = wheel.steer ? steerAngle_ : 0.0f;
  model->transform().setRotation(transform().rotation() * Quaternion::euler(wheel.spinDegrees_, steer, 0.0f));
}

void CarController::placeAt(const Vector3& position, const Vector3& heading) {
  Vector3 nose = flat(heading);
  if (nose.lengthSquared() == 0.0f) nose = Vector3::forward();
  Quaternion upright = Quaternion::lookRotation(nose, Vector3::up());
  steerAngle_ = steerShare_ = 0.0f;
  wedgedFor_ = stillFor_ = 0.0f;
  if (PhysicsWorld* world = engine().physics()) {
    world->teleport(gameObject(), position, upright);
  } else {
    transform().setPosition(position);
    transform().setRotation(upright);
  }
}

void CarController::resetCar() {
  auto* body = gameObject().getComponent<Rigidbody>();
  if (body && body->velocity.length() >= resetSpeed) return;
  const Transform& car = transform();
  // Keep the heading; a car standing on its nose or tail takes it from its roof.
  Vector3 heading = flat(car.forward());
  if (heading.lengthSquared() == 0.0f) heading = flat(car.forward().y < 0.0f ? car.up() : -car.up());
  if (heading.lengthSquared() == 0.0f) heading = Vector3::forward();
  placeAt(car.position() + Vector3::up() * resetLift, heading);
}

void CarController::onCollisionEnter(const Collision& contact) {
  // Ground holds the body up from below; anything met with a normal this far from the vertical is
  // something the car is up against.
  constexpr float kGroundNormal = 0.7f;
  for (const ContactPoint& p : contact.contacts) {
    if (p.normal.y < kGroundNormal) {
      solids_.push_back(contact.collider);  // once for each of the car's colliders touching it
      return;
    }
  }
}

void CarController::onCollisionExit(const Collision& contact) {
  auto it = std::find(solids_.begin(), solids_.end(), contact.collider);
  if (it != solids_.end()) solids_.erase(it);
}

}  // namespace engine
