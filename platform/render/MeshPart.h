#pragma once
// One primitive of a composed model, placed in the renderer's own space and painted with one
// slot of its material list. In scene data:
// {"shape": "Box", "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z], "material": 1}.

#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"
#include "platform/render/MeshShape.h"

namespace engine {

struct MeshPart {
  MeshShape shape = MeshShape::Box;
  Vector3 position;
  Vector3 rotation;  ///< Euler angles in degrees.
  Vector3 scale = Vector3::one();
  int32_t material = 0;  ///< Slot in the renderer's material list.
  bool operator==(const MeshPart&) const = default;
};

template <>
struct FieldTraits<MeshPart> : PlainFieldTraits<MeshPart> {
  static std::string kind() { return "mesh part"; }
  static std::string load(MeshPart& p, const nlohmann::json& j, FieldLoad& ctx) {
    p = MeshPart{};
    if (!j.is_object()) return "expected {\"shape\": ..., \"position\": [x, y, z], ...}";
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string err;
      if (it.key() == "shape") err = FieldTraits<MeshShape>::load(p.shape, it.value(), ctx);
      else if (it.key() == "position") err = FieldTraits<Vector3>::load(p.position, it.value(), ctx);
      else if (it.key() == "rotation") err = FieldTraits<Vector3>::load(p.rotation, it.value(), ctx);
      else if (it.key() == "scale") err = FieldTraits<Vector3>::load(p.scale, it.value(), ctx);
      else if (it.key() == "material") err = FieldTraits<int32_t>::load(p.material, it.value(), ctx);
      else if (it.key() == "comment") continue;
      else err = "unknown part key \"" + it.key() + "\"";
      if (!err.empty()) return it.key() + ": " + err;
      if (p.material < 0) return "material: a slot cannot be negative";
    }
    return "";
  }
  static std::string text(const MeshPart& p) { return FieldTraits<MeshShape>::text(p.shape); }
  static bool assign(MeshPart&, std::string_view) { return false; }
};

}  // namespace engine
