/*
 * Maps the stored truck choice to an index and swaps one entry of a renderer's material list for
 * that colour.
 */
#include "vehicles/TruckPaint.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/MissingReference.h"
#include "platform/core/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "state/GameConstants.h"

namespace convoy::paint {

// Any other value, such as 3 or -1, gives 0, so a negative selection never turns into a huge
// index.
std::size_t colorIndex(int32_t truckSelected) {
  if (truckSelected == 2) return 2;
  if (truckSelected == 1) return 1;
  return 0;
}

void apply(engine::Component& part, const std::vector<engine::Material>& colors, std::vector<engine::Material>& mats,
           std::size_t slot) {
  engine::MeshRenderer* renderer = part.gameObject().getComponent<engine::MeshRenderer>();
  if (!renderer) return;
  int32_t chosen = part.engine().prefs().getInt(std::string(GameConstants::TruckSelectedKey), 0);
  std::size_t index = colorIndex(chosen);
  if (index >= colors.size()) throw engine::MissingReference("colors[" + std::to_string(index) + "]");
  // The edit goes into a copy because the slot check can still throw, and by then neither the
  // renderer nor mats has been touched.
  std::vector<engine::Material> edited = renderer->materials;
  if (slot >= edited.size()) {
    throw engine::MissingReference(part.gameObject().path() + " material slot " + std::to_string(slot));
  }
  edited[slot] = colors[index];
  mats = edited;
  renderer->materials = mats;
  renderer->changed();  // the window rebuilds the part's meshes
}

}  // namespace convoy::paint
