#pragma once
// Draws its object as a primitive shape or as a composed model (a list of parts), painted with a
// material list. Without parts the shape uses slot 0. A part naming a slot the list lacks is drawn
// in plain white. Headless it is only data. Whoever changes the shape, parts or materials of a
// renderer that has been drawn calls changed(), so that the window builds its meshes again; an
// unchanged renderer costs the renderer no more than comparing two numbers a frame.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPart.h"
#include "platform/render/MeshShape.h"

namespace engine {

class MeshRenderer : public Component {
  CONVOY_COMPONENT(MeshRenderer)
  static void describe(TypeBuilder<MeshRenderer>& t) {
    t.field("shape", &MeshRenderer::shape).field("parts", &MeshRenderer::parts);
    t.field("materials", &MeshRenderer::materials);
  }

  MeshShape shape = MeshShape::Box;  ///< Used when `parts` is empty.
  std::vector<MeshPart> parts;
  std::vector<Material> materials;

  /// Counts the changes to what is drawn.
  uint64_t revision() const { return revision_; }
  void changed() { ++revision_; }

  /// The material a part with this slot is drawn with.
  Material materialFor(int32_t slot) const {
    if (slot >= 0 && static_cast<std::size_t>(slot) < materials.size()) return materials[slot];
    return Material{};
  }

 private:
  uint64_t revision_ = 0;
};

}  // namespace engine
