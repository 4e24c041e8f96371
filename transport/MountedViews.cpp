#include "transport/MountedViews.h"

#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "transport/CameraMounts.h"

namespace convoy {
namespace {

constexpr float kRadToDeg = 57.29578f;

}  // namespace

void MountedViews::awake() {
  if (closeView) closeRest_ = {closeView->transform().localPosition(), closeView->transform().localRotation()};
  if (highView) highRest_ = {highView->transform().localPosition(), highView->transform().localRotation()};
}

void MountedViews::mount(engine::GameObject& view, const engine::GameObject& vehicle, const engine::Vector3& at,
                         const engine::Vector3& angles, float lookHeight) {
  const engine::Transform& v = vehicle.transform();
  engine::Vector3 nose = v.forward();
  float yaw = (nose.x * nose.x + nose.z * nose.z > 1e-8f) ? std::atan2(nose.x, nose.z) * kRadToDeg : 0.0f;
  engine::Quaternion heading = engine::Quaternion::euler(0.0f, yaw, 0.0f);
  // Never inside anything: in along the line from the vehicle to just short of what is between.
  const engine::Vector3 look = v.position() + engine::Vector3::up() * lookHeight;
  engine::Vector3 place = v.position() + heading * at;
  const float whole = (place - look).length();
  const float clear = engine::CarCamera::clearReach(view.engine(), look, place, vehicle.getComponent<engine::Rigidbody>());
  if (clear < whole) place = look + (place - look) * (std::max(clear, engine::CarCamera::kNearest) / whole);
  view.transform().setPosition(place);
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
  if (!mounts) {
    rest(closeView, closeRest_);
    rest(highView, highRest_);
    return;
  }
  if (closeView && closeView->activeSelf()) mount(*closeView, *vehicle, mounts->closeView, mounts->closeViewAngles, chase->lookAtHeight);
  if (highView && highView->activeSelf()) mount(*highView, *vehicle, mounts->highView, mounts->highViewAngles, chase->lookAtHeight);
}

}  // namespace convoy
