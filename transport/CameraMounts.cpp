/*
 * Derives camera mounts from collider geometry: around takes the merged box from bodyOf and passes
 * its rear and top extents to behind, keeping no state.
 */
#include "transport/CameraMounts.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace convoy {

// With tail 4 and top 2 the close view lands at (0, 3, -6.5) and the high one at (0, 14, -16).
CameraMounts::Views CameraMounts::behind(float tail, float top) {
  return {{0, top + 1.0f, -(tail + 2.5f)}, {8, 0, 0}, {0, top + 12.0f, -(tail + 12.0f)}, {36, 0, 0}};
}

std::optional<CameraMounts::Box> CameraMounts::bodyOf(const engine::GameObject& vehicle) {
  std::optional<Box> body;
  auto add = [&](const engine::GameObject& o, engine::Vector3 offset) {
    for (const auto& c : o.components()) {
      auto* box = dynamic_cast<const engine::BoxCollider*>(c.get());
      if (!box || box->isTrigger) continue;
      engine::Vector3 half = box->size * 0.5f;
      engine::Vector3 lo = offset + box->center - half;
      engine::Vector3 hi = offset + box->center + half;
      // The first box seeds the bounds; growing from a zero box instead would always pull the
      // origin into the result.
      if (!body) {
        body = Box{lo, hi};
        continue;
      }
      body->min = {std::min(body->min.x, lo.x), std::min(body->min.y, lo.y), std::min(body->min.z, lo.z)};
      body->max = {std::max(body->max.x, hi.x), std::max(body->max.y, hi.y), std::max(body->max.z, hi.z)};
    }
  };
  add(vehicle, {});
  for (std::size_t i = 0; i < vehicle.childCount(); ++i) {
    const engine::GameObject& child = vehicle.child(i);
    add(child, child.transform().localPosition());
  }
  return body;
}

std::optional<CameraMounts::Views> CameraMounts::around(const engine::GameObject& vehicle) {
  std::optional<Box> body = bodyOf(vehicle);
  if (!body) return std::nullopt;
  // Forward is +z, so negating min.z turns a rear face at -4 into a tail of 4.
  return behind(-body->min.z, body->max.y);
}

}  // namespace convoy
