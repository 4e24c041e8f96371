/*
 * Logs the part's path, then hands its colour and material lists to the shared paint routine at
 * start.
 */
#include "vehicles/SideBarColorChange.h"

#include "platform/core/Log.h"
#include "vehicles/TruckPaint.h"

namespace convoy {

void SideBarColorChange::start() {
  engine::Log::info("SideBarColorChange: painting " + gameObject().path());
  paint::apply(*this, colors, mats, kSlot);
}

}  // namespace convoy
