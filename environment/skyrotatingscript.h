#pragma once
// skyrotatingscript: turns the sky object about its own z axis, half a degree per second of game time.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class skyrotatingscript : public engine::Component {
  CONVOY_COMPONENT(skyrotatingscript)
  static void describe(engine::TypeBuilder<skyrotatingscript>&) {}

  static constexpr float kDegreesPerSecond = 0.5f;

  void update() override;
};

}  // namespace convoy
