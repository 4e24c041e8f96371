#pragma once
// BackColorchange: paints slot 3 of its part's material list with the chosen truck's colour (see TruckPaint.h).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

namespace convoy {

class BackColorchange : public engine::Component {
  CONVOY_COMPONENT(BackColorchange)
  static void describe(engine::TypeBuilder<BackColorchange>& t) {
    t.field("colors", &BackColorchange::colors).field("mats", &BackColorchange::mats);
  }

  static constexpr std::size_t kSlot = 3;

  std::vector<engine::Material> colors;  ///< Paint of trucks 0, 1 and 2.
  std::vector<engine::Material> mats;    ///< The part's material list as last painted.

  void start() override;
};

}  // namespace convoy
