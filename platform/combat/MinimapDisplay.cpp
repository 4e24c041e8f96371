#include "platform/combat/MinimapDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/combat/CombatArea.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/combat/EnemyMarkers.h"
#include "platform/core/Engine.h"
#include "platform/ui/Gui.h"

namespace engine {

namespace {
/// The player's forward and right on the ground, flattened; north and east without a player.
void groundAxes(const GameObject* body, Vector3& ahead, Vector3& right) {
  ahead = {0, 0, 1}, right = {1, 0, 0};
  if (!body) return;
  Vector3 f = body->transform().forward(), r = body->transform().right();
  f.y = 0, r.y = 0;
  if (f.length() < 1e-4f || r.length() < 1e-4f) return;
  ahead = f * (1.0f / f.length()), right = r * (1.0f / r.length());
}
}  // namespace

Vector2 MinimapDisplay::toMap(const Vector3& world, Vector2 corner, float edge, float reach) const {
  Vector3 centre = player ? player->transform().position() : Vector3{};
  float scale = edge * 0.5f / std::max(reach, 1.0f);
  Vector3 ahead, right;
  groundAxes(player.get(), ahead, right);
  Vector3 d = world - centre;
  d.y = 0;
  return {corner.x + edge * 0.5f + dot(d, right) * scale, corner.y + edge * 0.5f - dot(d, ahead) * scale};
}

void MinimapDisplay::onGui() {
  GameObject* body = player.get();
  if (!body || !body->activeInHierarchy() || EnemyMarkers::covered(engine(), hideUnder)) return;
  if (!area_) area_ = engine().findObjectOfType<CombatArea>();
  shown = 0;
  Gui& gui = engine().gui();
  float screenScale = std::sqrt(gui.screenWidth() / 960.0f * gui.screenHeight() / 640.0f);
  float edge = size * screenScale;
  Vector2 corner{gui.screenWidth() - (size + margin) * screenScale, margin * screenScale};
  gui.drawRect({corner.x, corner.y, edge, edge}, background);
  gui.beginGroup({corner.x, corner.y, edge, edge});
  Vector2 origin{0, 0};
  float dot = 7.0f * screenScale;
  // Wide enough for the farthest living enemy, with a margin inside the frame.
  CombatArea* area = area_.get();
  rangeNow = range;
  if (area) {
    Vector3 here = body->transform().position();
    for (const EnemyAgent* enemy : area->agents()) {
      if (enemy->dead()) continue;
      Vector3 d = enemy->transform().position() - here;
      d.y = 0;
      rangeNow = std::max(rangeNow, std::min(maxRange, d.length() * 1.15f + 4.0f));
    }
  }
  // The player: a body and a nose up, where the view looks.
  Vector2 c{edge * 0.5f, edge * 0.5f};
  gui.drawRect({c.x - dot * 0.6f, c.y - dot * 0.6f, dot * 1.2f, dot * 1.2f}, Color{0.95f, 0.95f, 0.85f, 1});
  gui.drawRect({c.x - dot * 0.2f, c.y - dot * 1.6f, dot * 0.4f, dot * 1.1f}, Color{0.95f, 0.85f, 0.2f, 1});
  // North: a mark on the frame where the map's north lies, turned with it.
  Vector3 north = (player ? player->transform().position() : Vector3{}) + Vector3{0, 0, range};
  Vector2 n = toMap(north, origin, edge, rangeNow);
  Vector2 toN{n.x - c.x, n.y - c.y};
  float reach = std::max(std::abs(toN.x), std::abs(toN.y));
  if (reach > 1e-3f) {
    float half = edge * 0.5f - 5 * screenScale;
    Vector2 at{c.x + toN.x / reach * half, c.y + toN.y / reach * half};
    gui.pushRotation(std::atan2(toN.x, -toN.y) * 57.2957795f, at);
    gui.drawRect({at.x - 2 * screenScale, at.y - 5 * screenScale, 4 * screenScale, 10 * screenScale}, Color{1, 1, 1, 0.8f});
    gui.popRotation();
  }
  // The enemies over the player's mark: one at his feet still shows.
  std::vector<Vector2>& drawn = drawnAt_;
  drawn.clear();
  if (area) {
    for (const EnemyAgent* enemy : area->agents()) {
      if (enemy->dead()) continue;
      // Enemies beyond the map's widest range sit on its edge, smaller, in their direction.
      Vector2 p = toMap(enemy->transform().position(), origin, edge, rangeNow);
      Vector2 off{p.x - edge * 0.5f, p.y - edge * 0.5f};
      float out = std::max(std::abs(off.x), std::abs(off.y)) / (edge * 0.5f - dot);
      float size = dot;
      if (out > 1.0f) {
        p = {edge * 0.5f + off.x / out, edge * 0.5f + off.y / out};
        size = dot * 0.6f;
      }
      // Men standing together would draw one diamond: each one more goes beside the others, so
      // that the map shows as many as are left.
      const Vector2 at = p;
      for (int tries = 0; tries < 7; ++tries) {
        // Beside where he stands: right, left, twice as far right, and so on.
        float side = (tries % 2 == 1 ? 1.0f : -1.0f) * static_cast<float>((tries + 1) / 2);
        p = {at.x + side * size * 1.3f, at.y};
        bool clear = std::none_of(drawn.begin(), drawn.end(), [&](const Vector2& q) {
          return std::abs(q.x - p.x) < size * 1.2f && std::abs(q.y - p.y) < size * 1.2f;
        });
        if (clear) break;
      }
      drawn.push_back(p);
      // A diamond, where the player is a square with a nose: the two differ by shape as well
      // as by colour.
      gui.pushRotation(45.0f, p);
      gui.drawRect({p.x - size * 0.5f, p.y - size * 0.5f, size, size}, Color{0.92f, 0.16f, 0.12f, 1});
      gui.popRotation();
      ++shown;
    }
  }
  gui.endGroup();
}

}  // namespace engine
