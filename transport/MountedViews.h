#pragma once
// MountedViews: on the chase-camera rig. After the rig has moved each frame it puts the close and
// the high view cameras where the followed vehicle's CameraMounts say (or, without them, where
// its colliders put them), pulled in along the line to the vehicle where something solid stands
// between, as the rig itself is. With nothing followed the views stay where the scene put them.

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/TypeRegistry.h"
#include "platform/car/CarCamera.h"

namespace convoy {

class MountedViews : public engine::Component {
  CONVOY_COMPONENT(MountedViews)
  static void describe(engine::TypeBuilder<MountedViews>& t) {
    t.field("chase", &MountedViews::chase).field("closeView", &MountedViews::closeView);
    t.field("highView", &MountedViews::highView);
  }

  engine::Ref<engine::CarCamera> chase;       ///< The rig; its target is the vehicle followed.
  engine::Ref<engine::GameObject> closeView;  ///< The second view camera.
  engine::Ref<engine::GameObject> highView;   ///< The third view camera.

  void awake() override;
  void lateUpdate() override;

 private:
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  /// Puts a view at `at` in the vehicle's heading frame, clear of what stands between it and the
  /// point `lookHeight` over the vehicle (engine::CarCamera::fit). `top` is the height a ceiling
  /// that has just gone still holds it to: it goes back up at `letOut` metres a frame.
  static void mount(engine::GameObject& view, const engine::GameObject& vehicle, const engine::Vector3& at,
                    const engine::Vector3& angles, float lookHeight, float& top, float letOut);
  Pose closeRest_, highRest_;  // the scene's own placement on the rig
  float closeTop_ = 1e9f, highTop_ = 1e9f;  // as `top` of mount, for each view
  const engine::GameObject* followed_ = nullptr;  // the vehicle the tops belong to
  engine::Vector3 lastAt_;                        // and where it was last frame
};

}  // namespace convoy
