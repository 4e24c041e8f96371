#pragma once
// A directional light (the sun): it shines along its object's forward axis.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Engine;

class Light : public Component {
  CONVOY_COMPONENT(Light)
  static void describe(TypeBuilder<Light>& t) {
    t.field("intensity", &Light::intensity).field("color", &Light::color);
  }

  float intensity = 1.0f;
  Color color{1, 0.96f, 0.9f, 1};

  /// The light the scene is lit by: the first enabled one on an active object, or null (then
  /// only the ambient light remains).
  static Light* sun(Engine& engine);
};

}  // namespace engine
