#pragma once
// DropMoveTo: moves its object forward along its own axis at one unit per second, for ever.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class DropMoveTo : public engine::Component {
  CONVOY_COMPONENT(DropMoveTo)
  static void describe(engine::TypeBuilder<DropMoveTo>&) {}
  void update() override;
};

}  // namespace convoy
