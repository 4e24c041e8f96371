#pragma once
// SideBarColorChange: paints slot 4 of its part's material list with the chosen truck's colour (see TruckPaint.h).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

namespace convoy {

class SideBarColorChange : public engine::Component {
  CONVOY_COMPONENT(SideBarColorChange)
  static void describe(engine::TypeBuilder<SideBarColorChange>& t) {
    t.field("colors", &SideBarColorChange::colors).field("mats", &SideBarColorChange::mats);
  }

  static constexpr std::size_t kSlot = 4;

  std::vector<engine::Material> colors;  ///< Paint of trucks 0, 1 and 2.
  std::vector<engine::Material> mats;    ///< The part's material list as last painted.

  void start() override;
};

}  // namespace convoy
