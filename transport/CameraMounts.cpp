#include "transport/CameraMounts.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace convoy {

CameraMounts::Views CameraMounts::behind(float tail, float top) {
  return {{0, top + 1.4f, -(tail + 3.5f)}, {12, 0, 0}, {0, top + 12.0f, -(tail + 12.0f)}, {36, 0, 0}};
}

std::optional<CameraMounts::Views> CameraMounts::around(const engine::GameObject& vehicle) {
  bool any = false;
  float tail = 0.0f, top = 0.0f;
  auto add = [&](const engine::GameObject& o, engine::Vector3 offset) {
    for (const auto& c : o.components()) {
      auto* box = dynamic_cast<const engine::BoxCollider*>(c.get());
      if (!box || box->isTrigger) continue;
      float back = -(offset.z + box->center.z - box->size.z / 2);
      float roof = offset.y + box->center.y + box->size.y / 2;
      tail = any ? std::max(tail, back) : back;
      top = any ? std::max(top, roof) : roof;
      any = true;
    }
  };
  add(vehicle, {});
  for (std::size_t i = 0; i < vehicle.childCount(); ++i) {
    const engine::GameObject& child = vehicle.child(i);
    add(child, child.transform().localPosition());
  }
  if (!any) return std::nullopt;
  return behind(tail, top);
}

}  // namespace convoy
