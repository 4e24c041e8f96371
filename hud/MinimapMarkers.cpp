#include "hud/MinimapMarkers.h"

#include <cmath>

#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/ui/UiRect.h"
#include "transport/LevelsArchitecture.h"

namespace convoy {
namespace {

constexpr float kRadToDeg = 57.29578f;

/// Puts a marker's pivot at a plan point, or hides it when there is nothing to mark.
void show(engine::Ref<engine::GameObject>& marker, const engine::Vector2* at, float heading = 0.0f) {
  if (!marker) return;
  marker->setActive(at != nullptr);
  if (!at) return;
  if (engine::UiRect* r = marker->getComponent<engine::UiRect>()) r->anchoredPosition = *at;
  marker->transform().setLocalEulerAngles({0.0f, 0.0f, heading});
}

/// The mission's current parking target: the first of the level's targets that is shown.
engine::GameObject* currentTarget() {
  LevelsArchitecture* setup = LevelsArchitecture::larch.get();
  if (!setup) return nullptr;
  for (auto& target : setup->ParkingObjects) {
    if (target && target->activeInHierarchy()) return target.get();
  }
  return nullptr;
}

}  // namespace

engine::Vector2 MinimapMarkers::onPlan(float x, float z) const {
  float spanX = mapMax.x - mapMin.x;
  float spanZ = mapMax.y - mapMin.y;
  float u = spanX != 0.0f ? (x - mapMin.x) / spanX : 0.0f;
  float v = spanZ != 0.0f ? (mapMax.y - z) / spanZ : 0.0f;
  // A vehicle beyond the plan's edge stays on the edge, pointing on.
  u = std::fmin(std::fmax(u, 0.0f), 1.0f);
  v = std::fmin(std::fmax(v, 0.0f), 1.0f);
  return {u * planSize.x, v * planSize.y};
}

void MinimapMarkers::lateUpdate() {
  Gameplay_Script_Handler* controller = Gameplay_Script_Handler::gsh.get();
  engine::GameObject* vehicle = controller ? controller->Truck.get() : nullptr;
  if (vehicle && vehicle->activeInHierarchy()) {
    const engine::Transform& t = vehicle->transform();
    engine::Vector2 at = onPlan(t.position().x, t.position().z);
    engine::Vector3 nose = t.forward();
    float heading = std::atan2(nose.x, nose.z) * kRadToDeg;
    if (heading < 0.0f) heading += 360.0f;
    playerOnPlanX = at.x;
    playerOnPlanY = at.y;
    playerHeading = heading;
    show(playerMarker, &at, heading);
  } else {
    show(playerMarker, nullptr);
  }
  if (engine::GameObject* target = currentTarget()) {
    engine::Vector2 at = onPlan(target->transform().position().x, target->transform().position().z);
    targetOnPlanX = at.x;
    targetOnPlanY = at.y;
    show(targetMarker, &at);
  } else {
    show(targetMarker, nullptr);
  }
}

}  // namespace convoy
