/*
 * Hands its colours, material list and slot to the shared painter at start.
 */
#include "vehicles/BackColor.h"

#include "vehicles/TruckPaint.h"

namespace convoy {

void BackColor::start() {
  paint::apply(*this, colors, mats, kSlot);
}

}  // namespace convoy
