/*
 * Runs the shared paint step at start with its own slot.
 */
#include "vehicles/BackColorchange.h"

#include "vehicles/TruckPaint.h"

namespace convoy {

void BackColorchange::start() {
  paint::apply(*this, colors, mats, kSlot);
}

}  // namespace convoy
