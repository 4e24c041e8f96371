/*
 * Logs which part is being painted, then applies the shared paint rule to it.
 */
#include "vehicles/truckcolor.h"

#include "platform/core/Log.h"
#include "vehicles/TruckPaint.h"

namespace convoy {

void truckcolor::start() {
  engine::Log::info("truckcolor: painting " + gameObject().path());
  paint::apply(*this, colors, mats, kSlot);
}

}  // namespace convoy
