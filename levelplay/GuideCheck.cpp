#include "levelplay/GuideCheck.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "hud/MinimapMarkers.h"
#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "transport/Arrowm.h"
#include "transport/LookAtTargetController.h"

namespace convoy {
namespace {

constexpr float kRadToDeg = 57.29578f;

float flatDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// The angle from one direction to another about the vertical (degrees, -180 to 180).
float turnBetween(engine::Vector3 from, engine::Vector3 to) {
  float a = std::atan2(to.x, to.z) - std::atan2(from.x, from.z);
  a = std::remainder(a, 6.2831853f);
  return a * kRadToDeg;
}

std::string said(const char* format, const std::string& what, double a, double b = 0.0) {
  char line[240];
  std::snprintf(line, sizeof line, format, what.c_str(), a, b);
  return line;
}

}  // namespace

std::string GuideCheck::disagreement(engine::Engine& engine) {
  Gameplay_Script_Handler* controller = Gameplay_Script_Handler::gsh.get();
  engine::GameObject* vehicle = controller ? controller->Truck.get() : nullptr;
  if (!vehicle || !vehicle->activeInHierarchy()) return "no vehicle is being driven";
  engine::GameObject* target = MinimapMarkers::currentTarget(engine);
  if (!target) return "no target is shown";
  const engine::Vector3 goal = target->transform().position();
  const std::string name = target->path();

  // The 3D arrows over the vehicle: each points at the target, seen from above.
  std::vector<engine::GameObject*> arrows;
  std::vector<Arrowm*> pointers;
  std::vector<LookAtTargetController*> guides;
  vehicle->getComponentsInChildren(pointers);
  vehicle->getComponentsInChildren(guides);
  for (Arrowm* p : pointers) arrows.push_back(&p->gameObject());
  for (LookAtTargetController* g : guides) arrows.push_back(&g->gameObject());
  if (arrows.empty()) return "the vehicle " + vehicle->path() + " shows no guide arrow";
  engine::GameObject* guide = nullptr;
  for (engine::GameObject* arrow : arrows) {
    const engine::Vector3 at = arrow->transform().position();
    if (flatDistance(at, goal) < 1.0f) continue;  // over the target: any way is right
    const float off = turnBetween(goal - at, arrow->transform().forward());
    if (std::fabs(off) > kArrowSlack) {
      return said("the arrow %s points %.0f degrees off the target, ", arrow->path(), off) + name;
    }
    guide = arrow;
  }

  // The minimap: its marker on the target, its way drawn and ending there.
  std::vector<MinimapMarkers*> maps = engine.findObjectsOfType<MinimapMarkers>();
  if (maps.size() != 1) return "not one minimap but " + std::to_string(maps.size());
  const MinimapMarkers& map = *maps[0];
  const engine::Vector2 marker = map.onPlan(goal.x, goal.z);
  if (std::hypot(marker.x - map.targetOnPlanX, marker.y - map.targetOnPlanY) > 1.0f) {
    return said("the minimap's target marker stands %.0f, %.0f plan pixels off ", name, map.targetOnPlanX - marker.x,
                map.targetOnPlanY - marker.y);
  }
  if (flatDistance(vehicle->transform().position(), goal) > 15.0f) {
    if (map.routeShown < 1 || map.way().empty()) return "the minimap draws no way to " + name;
    const float end = flatDistance(map.way().back(), goal);
    if (end > kMapSlack) return said("the minimap's way ends %.1f m from %s", name, end);
  }

  // The edge arrow, when it is up, points to the side of the screen the 3D arrow points to.
  engine::Camera* camera = engine::Camera::active(engine);
  if (map.edgeArrow && map.edgeArrow->activeInHierarchy() && camera && guide) {
    const engine::Transform& eye = camera->transform();
    engine::Vector3 along = guide->transform().forward();
    along.y = 0.0f;
    const engine::Vector3 onScreen = eye.inverseTransformDirection(along);
    const float edgeRight = std::sin(map.edgeAngle / kRadToDeg);
    // Only a clear left or right counts: straight ahead or behind either side will do.
    if (std::fabs(onScreen.x) > 0.3f && std::fabs(edgeRight) > 0.3f && (onScreen.x > 0) != (edgeRight > 0)) {
      return said("the edge arrow points %s (%.0f degrees) while the 3D arrow turns the other way", name,
                  map.edgeAngle);
    }
  }
  return {};
}

}  // namespace convoy
