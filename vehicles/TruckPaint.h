#pragma once
// The paint rule shared by the paint components: when the painted part first becomes active, the
// material of the truck chosen in the truck selection ("TruckSelected": 0, 1 or 2; anything else
// paints as 0) goes into one fixed slot of the part's material list. Other slots keep theirs.

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace convoy::paint {

/// Index into `colors` for a stored selection.
std::size_t colorIndex(int32_t truckSelected);
/// Paints slot `slot` of the renderer on `part`'s object; copies the edited list into `mats`.
/// Without a renderer nothing happens. A missing slot or colour stops it, the part unchanged.
void apply(engine::Component& part, const std::vector<engine::Material>& colors, std::vector<engine::Material>& mats,
           std::size_t slot);

}  // namespace convoy::paint
