#include "platform/combat/EnemyMarkers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/combat/CombatArea.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/core/Engine.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Gui.h"

namespace engine {
namespace {
constexpr float kHeadTop = 2.35f;  // over the feet: a little above the head
constexpr float kChest = 1.3f;     // where the view must reach for the enemy to count as seen,
constexpr float kHead = 1.8f;      // or here
}  // namespace

bool EnemyMarkers::toScreen(const Camera& cam, const Vector3& world, float width, float height, Vector2& out) {
  const Transform& t = cam.transform();
  Vector3 d = world - t.position();
  float z = dot(d, t.forward());
  if (z < cam.nearClipPlane) return false;
  float halfHeight = std::tan(cam.fieldOfView * 0.5f / 57.2957795f);
  float halfWidth = halfHeight * width / std::max(height, 1.0f);
  float x = dot(d, t.right()) / z / halfWidth;
  float y = dot(d, t.up()) / z / halfHeight;
  if (std::abs(x) > 1.0f || std::abs(y) > 1.0f) return false;
  out = {(x + 1.0f) * 0.5f * width, (1.0f - y) * 0.5f * height};
  return true;
}

bool EnemyMarkers::covered(Engine& engine, const std::vector<Ref<GameObject>>& panels) {
  if (engine.playHeld()) return true;
  return std::any_of(panels.begin(), panels.end(), [](const Ref<GameObject>& p) { return p && p->activeInHierarchy(); });
}

void EnemyMarkers::onGui() {
  marked = 0;
  Camera* cam = camera.get();
  if (!cam || !cam->isActiveAndEnabled() || count <= 0 || covered(engine(), hideUnder)) return;
  if (!area_) area_ = engine().findObjectOfType<CombatArea>();
  CombatArea* area = area_.get();
  if (!area) return;
  Gui& gui = engine().gui();
  const float w = gui.screenWidth(), h = gui.screenHeight();
  const Vector3 eye = cam->transform().position();
  const bool scoped = scope && scope->activeInHierarchy();
  const float screenScale = std::sqrt(w / 960.0f * h / 640.0f);
  const Vector2 scopeHalf{scopeWindow.x * 0.5f * screenScale, scopeWindow.y * 0.5f * screenScale};

  struct Seen {
    float distance;
    Vector2 at;
  };
  std::vector<Seen> seen;
  PhysicsWorld* world = engine().physics();
  RaycastFilter filter;
  if (GameObject* player = area->player.get()) filter.ignore = player->getComponent<Rigidbody>();
  for (const EnemyAgent* enemy : area->agents()) {
    if (enemy->dead()) continue;
    Vector3 feet = enemy->transform().position();
    Vector2 at;
    if (!toScreen(*cam, feet + Vector3{0, kHeadTop, 0}, w, h, at)) continue;
    // Through the scope only its window shows the world: a mark on its dark bands points at
    // nothing the player can see.
    if (scoped && (std::abs(at.x - w * 0.5f) > scopeHalf.x || std::abs(at.y - h * 0.5f) > scopeHalf.y)) continue;
    // In view where the chest or the head shows: a man behind sandbags or a crate with his head
    // over it is one the player can see, and shoot.
    auto clear = [&](float height) {
      Vector3 to = feet + Vector3{0, height, 0} - eye;
      if (!world) return true;
      auto hit = world->raycast(eye, to, to.length(), filter);
      return !hit || hit->collider->gameObject().getComponentInParent<EnemyAgent>() == enemy;
    };
    if (!clear(kChest) && !clear(kHead)) continue;
    seen.push_back({distance(eye, feet + Vector3{0, kChest, 0}), at});
  }
  std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });

  // Men standing close together far off would put their marks over each other into one blot:
  // the nearest keeps the place, and the marks go to the next ones apart from it.
  float edge = size * std::sqrt(w / 960.0f * h / 640.0f);
  std::vector<Seen> shown;
  for (const Seen& s : seen) {
    if (shown.size() >= static_cast<std::size_t>(count)) break;
    bool apart = std::none_of(shown.begin(), shown.end(), [&](const Seen& o) {
      return std::abs(o.at.x - s.at.x) < edge * 1.5f && std::abs(o.at.y - s.at.y) < edge * 1.5f;
    });
    if (apart) shown.push_back(s);
  }
  for (const Seen& s : shown) {
    Vector2 c{s.at.x, s.at.y - edge * 0.6f};
    gui.pushRotation(45.0f, c);
    float rim = edge + 4.0f;
    gui.drawRect({c.x - rim * 0.5f, c.y - rim * 0.5f, rim, rim}, Color{0.05f, 0.02f, 0.02f, 0.85f});
    gui.drawRect({c.x - edge * 0.5f, c.y - edge * 0.5f, edge, edge}, color);
    gui.popRotation();
    ++marked;
  }
}

}  // namespace engine
