#include "transport/MountedViews.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "transport/CameraMounts.h"

namespace convoy {
namespace {

constexpr float kRadToDeg = 57.29578f;
// Out from under a ceiling a view goes back up at this speed (m/s), as the rig goes back out.
constexpr float kLetUp = 6.0f;
// A vehicle that moves further than this in one frame has been put somewhere (m).
constexpr float kJump = 8.0f;

}  // namespace

// Must run before the first lateUpdate, which overwrites the local poses saved here.
void MountedViews::awake() {
  if (closeView) closeRest_ = {closeView->transform().localPosition(), closeView->transform().localRotation()};
  if (highView) highRest_ = {highView->transform().localPosition(), highView->transform().localRotation()};
}

void MountedViews::mount(engine::GameObject& view, const engine::GameObject& vehicle, const engine::Vector3& at,
                         const engine::Vector3& angles, float lookHeight, float& top, float letOut) {
  const engine::Transform& v = vehicle.transform();
  engine::Vector3 nose = v.forward();
  float yaw = (nose.x * nose.x + nose.z * nose.z > 1e-8f) ? std::atan2(nose.x, nose.z) * kRadToDeg : 0.0f;
  engine::Quaternion heading = engine::Quaternion::euler(0.0f, yaw, 0.0f);
  // Never inside anything, nor inside the vehicle: in short of what is between, under a ceiling,
  // or over the vehicle, and then looking along the way.
  const engine::Vector3 look = v.position() + engine::Vector3::up() * lookHeight;
  const engine::CarCamera::View placed =
      engine::CarCamera::fit(view.engine(), vehicle, look, v.position() + heading * at, 1e9f, top + letOut);
  top = placed.lowered > 0.0f ? placed.top : 1e9f;
  view.transform().setPosition(placed.position);
  view.transform().setRotation(
      engine::CarCamera::facing(placed, heading * engine::Quaternion::euler(angles.x, angles.y, angles.z)));
}

void MountedViews::lateUpdate() {
  engine::GameObject* vehicle = chase ? chase->target.get() : nullptr;
  std::optional<CameraMounts::Views> mounts;
  if (vehicle) {
    const CameraMounts* own = vehicle->getComponent<CameraMounts>();
    mounts = own ? std::optional(own->views()) : CameraMounts::around(*vehicle);
  }
  auto rest = [](engine::Ref<engine::GameObject>& view, const Pose& pose) {
    if (!view) return;
    view->transform().setLocalPosition(pose.position);
    view->transform().setLocalRotation(pose.rotation);
  };
  if (!mounts) {
    rest(closeView, closeRest_);
    rest(highView, highRest_);
    return;
  }
  // A ceiling's hold ends with a change of vehicle or a jump (a spawn): straight to the place.
  const engine::Vector3 at = vehicle->transform().position();
  if (vehicle != followed_ || (at - lastAt_).length() > kJump) closeTop_ = highTop_ = 1e9f;
  followed_ = vehicle;
  lastAt_ = at;
  const float letOut = kLetUp * engine().time().deltaTime();
  if (closeView && closeView->activeSelf()) {
    mount(*closeView, *vehicle, mounts->closeView, mounts->closeViewAngles, chase->lookAtHeight, closeTop_, letOut);
  }
  if (highView && highView->activeSelf()) {
    mount(*highView, *vehicle, mounts->highView, mounts->highViewAngles, chase->lookAtHeight, highTop_, letOut);
  }
}

}  // namespace convoy
