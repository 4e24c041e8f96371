#pragma once
// CameraMounts: where the close and the high view cameras sit for this vehicle, in the vehicle's
// own frame (x right, y up, z forward, m) turned with its heading only, so that the pitch and roll
// of the body over bumps do not shake the picture. Each vehicle carries its own: a view that suits
// the jeep puts the camera inside the bus. A vehicle without one gets mounts worked out from its
// solid box colliders (`around`), so no vehicle ever puts a view inside itself.

#include <optional>

#include "platform/car/CarCamera.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace convoy {

class CameraMounts : public engine::Component {
  CONVOY_COMPONENT(CameraMounts)
  static void describe(engine::TypeBuilder<CameraMounts>& t) {
    t.field("closeView", &CameraMounts::closeView).field("closeViewAngles", &CameraMounts::closeViewAngles);
    t.field("highView", &CameraMounts::highView).field("highViewAngles", &CameraMounts::highViewAngles);
  }

  engine::Vector3 closeView{0, 3, -8};       ///< Close behind and above the vehicle.
  engine::Vector3 closeViewAngles{10, 0, 0}; ///< Euler degrees: pitch down, yaw, roll.
  engine::Vector3 highView{0, 14, -16};      ///< High behind it.
  engine::Vector3 highViewAngles{35, 0, 0};

  /// Mounts for a vehicle of this length (m) whose roof is `top` above its origin and whose tail
  /// is `tail` behind it: the close view 2.5 m behind the tail and 1 m over the roof looking down
  /// over it at the road ahead, the high one 12 m further back and up.
  struct Views {
    engine::Vector3 closeView, closeViewAngles, highView, highViewAngles;
  };
  static Views behind(float tail, float top);
  /// The box (in the vehicle's own frame) that its solid box colliders fill, on it and its direct
  /// children, or nullopt when it has none.
  using Box = engine::CarCamera::Body;
  static std::optional<Box> bodyOf(const engine::GameObject& vehicle) { return engine::CarCamera::bodyOf(vehicle); }
  /// `behind` for a vehicle's body, or nullopt when it has no solid box collider.
  static std::optional<Views> around(const engine::GameObject& vehicle);
  /// This component's own mounts.
  Views views() const { return {closeView, closeViewAngles, highView, highViewAngles}; }
};

}  // namespace convoy
