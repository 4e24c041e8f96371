#pragma once
// BackColor: paints slot 6 of its part's material list with the chosen truck's colour (see TruckPaint.h).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

namespace convoy {

class BackColor : public engine::Component {
  CONVOY_COMPONENT(BackColor)
  static void describe(engine::TypeBuilder<BackColor>& t) {
    t.field("colors", &BackColor::colors).field("mats", &BackColor::mats);
  }

  static constexpr std::size_t kSlot = 6;

  std::vector<engine::Material> colors;  ///< Paint of trucks 0, 1 and 2.
  std::vector<engine::Material> mats;    ///< The part's material list as last painted.

  void start() override;
};

}  // namespace convoy
