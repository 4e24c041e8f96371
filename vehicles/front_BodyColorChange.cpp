/*
 * Runs the shared paint routine at start on this part's slot.
 */
#include "vehicles/front_BodyColorChange.h"

#include "vehicles/TruckPaint.h"

namespace convoy {

void front_BodyColorChange::start() {
  paint::apply(*this, colors, mats, kSlot);
}

}  // namespace convoy
