#pragma once
// rotatingyaxis: spins a decoration (a radar dish, a windmill's rotor) one degree per frame about
// the world's y axis, standing at 270 degrees about x. Frame-counted on purpose: it is decoration.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class rotatingyaxis : public engine::Component {
  CONVOY_COMPONENT(rotatingyaxis)
  static void describe(engine::TypeBuilder<rotatingyaxis>& t) { t.field("x", &rotatingyaxis::x); }

  float x = 0.0f;  ///< Degrees about y of the next frame.

  void update() override;
};

}  // namespace convoy
