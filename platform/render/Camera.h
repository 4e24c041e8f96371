#pragma once
// A camera: what it sees is drawn when it is the active one (enabled, on an active object, highest
// depth). It looks along its object's forward axis.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Engine;

enum class CameraClear { Sky, SolidColor };
template <>
struct EnumNames<CameraClear> {
  static constexpr std::array<std::string_view, 2> names{"Sky", "SolidColor"};
};

class Camera : public Component {
  CONVOY_COMPONENT(Camera)
  static void describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView).field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane).field("depth", &Camera::depth);
    t.field("clearFlags", &Camera::clearFlags).field("backgroundColor", &Camera::backgroundColor);
  }

  float fieldOfView = 60.0f;  ///< Vertical, in degrees.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  ///< Of several cameras, the one with the highest depth draws last (on top).
  CameraClear clearFlags = CameraClear::Sky;  ///< What fills the screen behind the scene.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  /// The camera that draws: enabled, on an active object, with the highest depth (of equal
  /// depths, the later in scene order). Null when there is none.
  static Camera* active(Engine& engine);
};

}  // namespace engine
