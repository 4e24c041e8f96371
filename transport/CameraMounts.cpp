/*
 * Turns a vehicle's collider box into tail and roof distances, then into two camera poses.
 */
#include "transport/CameraMounts.h"

namespace convoy {

CameraMounts::Views CameraMounts::behind(float tail, float top) {
  return {{0, top + 1.0f, -(tail + 2.5f)}, {8, 0, 0}, {0, top + 12.0f, -(tail + 12.0f)}, {36, 0, 0}};
}

std::optional<CameraMounts::Views> CameraMounts::around(const engine::GameObject& vehicle) {
  std::optional<Box> body = bodyOf(vehicle);
  if (!body) return std::nullopt;
  // Tail lies at negative z: min.z of -2 gives tail 2, close view z -4.5.
  return behind(-body->min.z, body->max.y);
}

}  // namespace convoy
