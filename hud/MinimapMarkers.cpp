#include "hud/MinimapMarkers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "levelplay/Gameplay_Script_Handler.h"
#include "levelplay/RoadNode.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "transport/Checkpoint.h"
#include "transport/CheckpointController.h"
#include "transport/LevelsArchitecture.h"

namespace convoy {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.01745329f;
// A vehicle this far off its way has taken another road: the way is planned again from where it
// is, at most once a second.
constexpr float kOffTheWay = 18.0f;
constexpr double kReplanSeconds = 1.0;
// Within this of its target (m) the vehicle is at it: no arrow points there.
constexpr float kAtTarget = 15.0f;

/// Puts a marker's pivot at a plan point, or hides it when there is nothing to mark.
void show(engine::Ref<engine::GameObject>& marker, const engine::Vector2* at, float heading = 0.0f) {
  if (!marker) return;
  marker->setActive(at != nullptr);
  if (!at) return;
  if (engine::UiRect* r = marker->getComponent<engine::UiRect>()) r->anchoredPosition = *at;
  marker->transform().setLocalEulerAngles({0.0f, 0.0f, heading});
}

bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

float flatDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

engine::GameObject* MinimapMarkers::currentTarget(engine::Engine& engine) {
  LevelsArchitecture* setup = LevelsArchitecture::larch.get();
  if (!setup) return nullptr;
  for (CheckpointController* chain : engine.liveComponents<CheckpointController>()) {
    Checkpoint* gate = chain->CurrentCheckpoint.get();
    if (gate && gate->gameObject().activeInHierarchy()) return &gate->gameObject();
  }
  for (auto& target : setup->ParkingObjects) {
    if (target && target->activeInHierarchy()) return target.get();
  }
  return nullptr;
}

void MinimapMarkers::describe(engine::TypeBuilder<MinimapMarkers>& t) {
  using M = MinimapMarkers;
  t.field("mapMin", &M::mapMin).field("mapMax", &M::mapMax).field("planSize", &M::planSize);
  t.field("playerMarker", &M::playerMarker).field("targetMarker", &M::targetMarker);
  t.field("routeParts", &M::routeParts).field("routeWidth", &M::routeWidth);
  t.field("edgeArrow", &M::edgeArrow).field("edgePointer", &M::edgePointer).field("edgeDistance", &M::edgeDistance);
  t.field("edgeInset", &M::edgeInset);
  t.field("playerOnPlanX", &M::playerOnPlanX).field("playerOnPlanY", &M::playerOnPlanY);
  t.field("playerHeading", &M::playerHeading);
  t.field("targetOnPlanX", &M::targetOnPlanX).field("targetOnPlanY", &M::targetOnPlanY);
  t.field("routeShown", &M::routeShown).field("targetInView", &M::targetInView).field("edgeAngle", &M::edgeAngle);
}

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

std::vector<engine::Vector3> MinimapMarkers::wayAhead(const std::vector<engine::Vector3>& way, engine::Vector3 at,
                                                      float& offBy) {
  offBy = 0.0f;
  if (way.size() < 2) return way;
  // The nearest point of the way: on which leg, and where along it.
  std::size_t bestLeg = 0;
  engine::Vector3 bestPoint = way[0];
  float best = 1e30f;
  for (std::size_t i = 0; i + 1 < way.size(); ++i) {
    engine::Vector3 a = way[i], b = way[i + 1];
    float dx = b.x - a.x, dz = b.z - a.z;
    float len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? std::clamp(((at.x - a.x) * dx + (at.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    engine::Vector3 p{a.x + dx * t, 0.0f, a.z + dz * t};
    float d = flatDistance(p, at);
    if (d < best) best = d, bestLeg = i, bestPoint = p;
  }
  offBy = best;
  std::vector<engine::Vector3> ahead{{at.x, 0.0f, at.z}};
  if (flatDistance(bestPoint, at) > 1.0f) ahead.push_back(bestPoint);
  for (std::size_t i = bestLeg + 1; i < way.size(); ++i) {
    if (flatDistance(way[i], ahead.back()) > 0.5f) ahead.push_back(way[i]);
  }
  return ahead;
}

bool MinimapMarkers::edgePlace(engine::Vector3 c, float tanHalfFov, float aspect, engine::Vector2 inset,
                               engine::Vector2& place, float& angle) {
  // In view: ahead, and within the frame with a margin that keeps a target at the very edge
  // pointed at too.
  constexpr float kMargin = 0.9f;
  if (c.z > 0.1f && tanHalfFov > 0.0f && aspect > 0.0f) {
    float sx = c.x / (c.z * tanHalfFov * aspect);
    float sy = c.y / (c.z * tanHalfFov);
    if (std::fabs(sx) < kMargin && std::fabs(sy) < kMargin) return false;
  }
  // The direction on screen (x right, y up). A target behind is pointed at down the side it lies
  // on: the player turns round that way.
  float dx = c.x, dy = c.z > 0.1f ? c.y : -std::fabs(c.z) * 0.5f - std::fabs(c.y);
  if (c.z <= 0.1f && std::fabs(dx) < 1e-3f) dx = 0.0f;
  float len = std::hypot(dx, dy);
  if (len < 1e-6f) dx = 0.0f, dy = -1.0f, len = 1.0f;
  dx /= len, dy /= len;
  angle = std::atan2(dx, dy) * kRadToDeg;
  // Out along that direction to the ellipse's edge: round the corners it keeps clear of the
  // buttons there.
  float ex = inset.x > 0.0f ? dx / inset.x : 0.0f, ey = inset.y > 0.0f ? dy / inset.y : 0.0f;
  float across = std::hypot(ex, ey);
  float s = across > 1e-9f ? 1.0f / across : 0.0f;
  place = {dx * s, -dy * s};
  return true;
}

engine::Vector2 MinimapMarkers::clearOf(engine::Vector2 place, const std::vector<engine::Rect>& controls) {
  // In steps along the line to the centre: the controls sit round the screen's edges, so the
  // arrow comes free of them well before the middle.
  constexpr int kSteps = 16;
  constexpr float kInmost = 0.2f;
  engine::Vector2 at = place;
  for (int i = 0; i <= kSteps; ++i) {
    float k = 1.0f - (1.0f - kInmost) * static_cast<float>(i) / kSteps;
    at = {place.x * k, place.y * k};
    engine::Rect reach{at.x + kArrowReach.x, at.y + kArrowReach.y, kArrowReach.width, kArrowReach.height};
    bool clear = std::none_of(controls.begin(), controls.end(),
                              [&](const engine::Rect& c) { return !engine::Rect::intersection(reach, c).empty(); });
    if (clear) return at;
  }
  return at;
}

std::vector<engine::Rect> MinimapMarkers::controlsOnScreen() const {
  std::vector<engine::Rect> controls;
  engine::GameObject* canvas = edgeArrow ? edgeArrow->parent() : nullptr;
  if (!canvas) return controls;
  const engine::Gui& gui = engine().gui();
  engine::UiLayout layout = engine::UiLayout::compute(engine(), {gui.screenWidth(), gui.screenHeight()});
  int frame = layout.find(canvas);
  if (frame < 0) return controls;
  const engine::UiNode& hud = layout.nodes()[static_cast<std::size_t>(frame)];
  const engine::Vector2 centre{hud.rect.x + hud.rect.width * 0.5f, hud.rect.y + hud.rect.height * 0.5f};
  for (const engine::UiNode& n : layout.nodes()) {
    // What takes a press is a control; a screen-wide layer (the stage fade) is not one.
    if (!n.catchesPointer() || n.rect.width * n.rect.height > hud.rect.width * hud.rect.height * 0.25f) continue;
    const engine::GameObject* up = n.object;
    while (up && up != canvas && up != edgeArrow.get()) up = up->parent();
    if (up != canvas) continue;
    engine::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (engine::Vector2 corner : {n.rect.min(), n.rect.max(), engine::Vector2{n.rect.x, n.rect.yMax()},
                                   engine::Vector2{n.rect.xMax(), n.rect.y}}) {
      engine::Vector2 p = hud.toLocal(n.toScreen.apply(corner));
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    controls.push_back({lo.x - centre.x, lo.y - centre.y, hi.x - lo.x, hi.y - lo.y});
  }
  return controls;
}

void MinimapMarkers::drawPiece(engine::GameObject& piece, engine::Vector2 from, engine::Vector2 to) const {
  piece.setActive(true);
  float dx = to.x - from.x, dy = to.y - from.y;
  if (engine::UiRect* r = piece.getComponent<engine::UiRect>()) {
    r->anchoredPosition = from;
    r->sizeDelta = {std::hypot(dx, dy) + routeWidth * 0.5f, routeWidth};
  }
  // The plan's y runs down, and a turn about z is clockwise on screen.
  piece.transform().setLocalEulerAngles({0.0f, 0.0f, std::atan2(dy, dx) * kRadToDeg});
}

void MinimapMarkers::showWay(engine::GameObject* vehicle, engine::GameObject* target) {
  routeShown = 0;
  LevelsArchitecture* setup = LevelsArchitecture::larch.get();
  if (vehicle && target && setup) {
    engine::Vector3 from = vehicle->transform().position(), to = target->transform().position();
    bool flying = shown(setup->Helicontrol);
    float offBy = 0.0f;
    std::vector<engine::Vector3> ahead = wayAhead(way_, from, offBy);
    double now = engine().time().unscaledTime();
    bool moved = target != plannedTarget_ || vehicle != plannedVehicle_;
    if (moved || (offBy > kOffTheWay && now - plannedAt_ > kReplanSeconds)) {
      plannedTarget_ = target;
      plannedVehicle_ = vehicle;
      plannedAt_ = now;
      if (flying) {
        way_ = {{from.x, 0.0f, from.z}, {to.x, 0.0f, to.z}};
      } else {
        way_ = RoadNode::plan(engine(), from, to, shown(setup->submarineControls), vehicle->transform().forward());
      }
      ahead = wayAhead(way_, from, offBy);
    }
    std::size_t pieces = std::min(routeParts.size(), ahead.size() > 0 ? ahead.size() - 1 : 0);
    for (std::size_t i = 0; i < pieces; ++i) {
      // The last piece runs straight to the end when the way has more bends than pieces.
      engine::Vector3 b = i + 1 == pieces ? ahead.back() : ahead[i + 1];
      if (!routeParts[i]) continue;
      drawPiece(*routeParts[i], onPlan(ahead[i].x, ahead[i].z), onPlan(b.x, b.z));
    }
    routeShown = static_cast<int32_t>(pieces);
  } else {
    plannedTarget_ = plannedVehicle_ = nullptr;
    way_.clear();
  }
  for (std::size_t i = static_cast<std::size_t>(routeShown); i < routeParts.size(); ++i) {
    if (routeParts[i]) routeParts[i]->setActive(false);
  }
}

void MinimapMarkers::showEdgeArrow(engine::GameObject* target) {
  targetInView = false;
  if (!edgeArrow) return;
  Gameplay_Script_Handler* controller = Gameplay_Script_Handler::gsh.get();
  LevelsArchitecture* setup = LevelsArchitecture::larch.get();
  engine::Camera* camera = engine::Camera::active(engine());
  // Only in play: not over the opening fly-over, a panel or an advert card.
  bool inPlay = target && controller && setup && camera && !controller->panelUp() && !shown(setup->cutScene) &&
                !controller->level_complete_or_fail_event;
  engine::Vector2 place;
  float angle = 0.0f;
  bool edge = false;
  if (inPlay) {
    const engine::Transform& eye = camera->transform();
    engine::Vector3 aim = target->transform().position() + engine::Vector3{0.0f, 1.0f, 0.0f};
    engine::Vector3 c = eye.inverseTransformDirection(aim - eye.position());
    const engine::Gui& gui = engine().gui();
    float aspect = gui.screenHeight() > 0 ? gui.screenWidth() / gui.screenHeight() : 1.5f;
    edge = edgePlace(c, std::tan(camera->fieldOfView * 0.5f * kDegToRad), aspect, edgeInset, place, angle);
    targetInView = !edge;
  }
  // At the target (parking in it) the arrow would only point at the ground under the vehicle.
  engine::GameObject* vehicle = controller ? controller->Truck.get() : nullptr;
  if (edge && vehicle && flatDistance(vehicle->transform().position(), target->transform().position()) < kAtTarget) {
    edge = false;
  }
  edgeArrow->setActive(edge);
  if (!edge) return;
  edgeAngle = angle;
  place = clearOf(place, controlsOnScreen());
  if (engine::UiRect* r = edgeArrow->getComponent<engine::UiRect>()) r->anchoredPosition = place;
  if (edgePointer) edgePointer->transform().setLocalEulerAngles({0.0f, 0.0f, angle});
  if (edgeDistance && vehicle) {
    float metres = flatDistance(vehicle->transform().position(), target->transform().position());
    edgeDistance->text = std::to_string(static_cast<int>(std::lround(metres))) + " m";
  }
}

void MinimapMarkers::lateUpdate() {
  Gameplay_Script_Handler* controller = Gameplay_Script_Handler::gsh.get();
  engine::GameObject* vehicle = controller ? controller->Truck.get() : nullptr;
  if (vehicle && !vehicle->activeInHierarchy()) vehicle = nullptr;
  if (vehicle) {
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
  engine::GameObject* target = currentTarget(engine());
  if (target) {
    engine::Vector2 at = onPlan(target->transform().position().x, target->transform().position().z);
    targetOnPlanX = at.x;
    targetOnPlanY = at.y;
    show(targetMarker, &at);
  } else {
    show(targetMarker, nullptr);
  }
  showWay(vehicle, target);
  showEdgeArrow(target);
}

}  // namespace convoy
