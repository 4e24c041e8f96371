/*
 * Places the camera rig behind its target late in each update. The eased heading and height are
 * kept between frames, and the position is worked out from them and the car; after a snap both
 * jump straight to their goals.
 */
#include "platform/car/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29578f;

/// Yaw of a direction in degrees (0 along +Z, 90 along +X), or `fallback` when it is vertical.
float yawOf(const Vector3& direction, float fallback) {
  if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return fallback;
  return std::atan2(direction.x, direction.z) * kRadToDeg;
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
  // A car pointing straight up or down has no heading, so the rig keeps its last one.
  float wantYaw = yawOf(car.forward(), yaw_);
  float wantHeight = carPosition.y + height;
  if (!placed_) {
    yaw_ = wantYaw;
    height_ = wantHeight;
    placed_ = true;
  } else {
    float dt = engine().time().deltaTime();
    // Damping 3 at a 0.02 s frame closes 6 percent of the gap; the clamp stops a long frame from
    // overshooting.
    yaw_ = lerpAngle(yaw_, wantYaw, std::clamp(rotationDamping * dt, 0.0f, 1.0f));
    height_ += (wantHeight - height_) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
  }
  Vector3 behind = Quaternion::euler(0.0f, yaw_, 0.0f) * Vector3::forward() * -distance;
  Vector3 position = carPosition + behind;
  // Replaces the car's own height, so bumps reach the rig only through the easing.
  position.y = height_;
  transform().setPosition(position);
  transform().lookAt(carPosition + Vector3::up() * lookAtHeight);
}

}  // namespace engine
