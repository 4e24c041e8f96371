#pragma once
// truckcolor: paints slot 0 of its part's material list with the chosen truck's colour (see TruckPaint.h).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

namespace convoy {

class truckcolor : public engine::Component {
  CONVOY_COMPONENT(truckcolor)
  static void describe(engine::TypeBuilder<truckcolor>& t) {
    t.field("colors", &truckcolor::colors).field("mats", &truckcolor::mats);
  }

  static constexpr std::size_t kSlot = 0;

  std::vector<engine::Material> colors;  ///< Paint of trucks 0, 1 and 2.
  std::vector<engine::Material> mats;    ///< The part's material list as last painted.

  void start() override;
};

}  // namespace convoy
