#pragma once
// Arrowm: a pointer that faces its target exactly, every frame.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class Arrowm : public engine::Component {
  CONVOY_COMPONENT(Arrowm)
  static void describe(engine::TypeBuilder<Arrowm>& t) { t.field("target", &Arrowm::target); }

  engine::Ref<engine::GameObject> target;  ///< What the pointer aims at.

  void update() override;
};

}  // namespace convoy
