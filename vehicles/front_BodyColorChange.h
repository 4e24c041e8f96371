#pragma once
// front_BodyColorChange: paints slot 1 of its part's material list with the chosen truck's colour (see TruckPaint.h).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

namespace convoy {

class front_BodyColorChange : public engine::Component {
  CONVOY_COMPONENT(front_BodyColorChange)
  static void describe(engine::TypeBuilder<front_BodyColorChange>& t) {
    t.field("colors", &front_BodyColorChange::colors).field("mats", &front_BodyColorChange::mats);
  }

  static constexpr std::size_t kSlot = 1;

  std::vector<engine::Material> colors;  ///< Paint of trucks 0, 1 and 2.
  std::vector<engine::Material> mats;    ///< The part's material list as last painted.

  void start() override;
};

}  // namespace convoy
