/*
 * Remembers the two views' local poses at awake, then chooses in each late frame between mounting
 * them on the followed vehicle and restoring those poses. The mount offsets are turned by the
 * vehicle's heading alone, so its pitch and roll do not tilt the views.
 */
#include "transport/MountedViews.h"

#include <cmath>

#include "transport/CameraMounts.h"

namespace convoy {
namespace {

constexpr float kRadToDeg = 57.29578f;

}  // namespace

// Must run before the first lateUpdate, which overwrites the local poses saved here.
void MountedViews::awake() {
  if (closeView) closeRest_ = {closeView->transform().localPosition(), closeView->transform().localRotation()};
  if (highView) highRest_ = {highView->transform().localPosition(), highView->transform().localRotation()};
}

void MountedViews::mount(engine::GameObject& view, const engine::GameObject& vehicle, const engine::Vector3& at,
                         const engine::Vector3& angles) {
  const engine::Transform& v = vehicle.transform();
  engine::Vector3 nose = v.forward();
  // A nose along +x gives a yaw of 90, along +z 0; one pointing straight up or down has no
  // heading, so 0 is used.
  float yaw = (nose.x * nose.x + nose.z * nose.z > 1e-8f) ? std::atan2(nose.x, nose.z) * kRadToDeg : 0.0f;
  engine::Quaternion heading = engine::Quaternion::euler(0.0f, yaw, 0.0f);
  view.transform().setPosition(v.position() + heading * at);
  view.transform().setRotation(heading * engine::Quaternion::euler(angles.x, angles.y, angles.z));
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
  // Also reached with a vehicle, when it has no CameraMounts and its surroundings gave no views.
  if (!mounts) {
    rest(closeView, closeRest_);
    rest(highView, highRest_);
    return;
  }
  if (closeView && closeView->activeSelf()) mount(*closeView, *vehicle, mounts->closeView, mounts->closeViewAngles);
  if (highView && highView->activeSelf()) mount(*highView, *vehicle, mounts->highView, mounts->highViewAngles);
}

}  // namespace convoy
