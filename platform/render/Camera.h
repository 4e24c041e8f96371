#pragma once
// A camera: what it sees is drawn when it is the active one (enabled, on an active object, highest
// depth).

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {

class Camera : public Component {
  CONVOY_COMPONENT(Camera)
  static void describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView).field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane).field("depth", &Camera::depth);
  }

  float fieldOfView = 60.0f;  ///< Vertical, in degrees.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  ///< Of several cameras, the one with the highest depth draws last (on top).
};

}  // namespace engine
