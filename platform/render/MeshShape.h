#pragma once
// The primitive shapes that meshes are made of. Each fills the unit cube centred on its origin:
// a box of 1 x 1 x 1; a cylinder of diameter 1 and height 1 standing on Y; a wedge (a ramp) whose
// slope rises from the front-bottom edge (-Z) to the back-top edge (+Z); a plane of 1 x 1 facing
// up (+Y) at height 0; a sphere of diameter 1. Scale makes every other size.

#include <array>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace engine {

enum class MeshShape { None, Box, Cylinder, Wedge, Plane, Sphere };

template <>
struct EnumNames<MeshShape> {
  static constexpr std::array<std::string_view, 6> names{"None", "Box", "Cylinder", "Wedge", "Plane", "Sphere"};
};

}  // namespace engine
