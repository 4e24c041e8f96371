#pragma once
// CarCamera: the chase camera rig. It sits on the rig's root object and swings smoothly to stay
// `distance` behind and `height` above the car it follows, looking at the car. The first camera on
// the rig (the rig itself or a child) carries the tag "MainCamera", which the gameplay code looks up.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class CarCamera : public Component {
  CONVOY_COMPONENT(CarCamera)
  static void describe(TypeBuilder<CarCamera>& t) {
    t.field("target", &CarCamera::target).field("distance", &CarCamera::distance).field("height", &CarCamera::height);
    t.field("rotationDamping", &CarCamera::rotationDamping).field("heightDamping", &CarCamera::heightDamping);
    t.field("lookAtHeight", &CarCamera::lookAtHeight);
    t.op("Snap", &CarCamera::snap);
  }

  static constexpr std::string_view kCameraTag = "MainCamera";

  Ref<GameObject> target;        ///< The car followed.
  float distance = 10.0f;        ///< Behind the car, along the ground (m).
  float height = 5.0f;           ///< Above the car (m).
  float rotationDamping = 3.0f;  ///< Per second: how quickly the rig swings round behind the car.
  float heightDamping = 2.0f;    ///< Per second: how quickly it follows the car up and down.
  float lookAtHeight = 1.0f;     ///< The rig looks at this point above the car's origin (m).

  /// Follows another car, jumping straight behind it.
  void setTarget(GameObject* car);
  /// Jumps to the resting place behind the car at once (no swing).
  void snap();

  void awake() override;
  void lateUpdate() override;

 private:
  void place();

  bool placed_ = false;  // yaw_ and height_ describe where the rig is
  float yaw_ = 0.0f;     // degrees about the vertical, behind the car
  float height_ = 0.0f;  // world height of the rig (m)
};

}  // namespace engine
