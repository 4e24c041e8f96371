#include "platform/combat/MinimapDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/combat/CombatArea.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/core/Engine.h"
#include "platform/ui/Gui.h"

namespace engine {

Vector2 MinimapDisplay::toMap(const Vector3& world, Vector2 corner, float edge) const {
  Vector3 centre = player ? player->transform().position() : Vector3{};
  float scale = edge * 0.5f / range;
  // North (+Z) is up the screen, east (+X) to the right.
  return {corner.x + edge * 0.5f + (world.x - centre.x) * scale, corner.y + edge * 0.5f - (world.z - centre.z) * scale};
}

void MinimapDisplay::onGui() {
  GameObject* body = player.get();
  if (!body || !body->activeInHierarchy()) return;
  if (!area_) area_ = engine().findObjectOfType<CombatArea>();
  Gui& gui = engine().gui();
  float screenScale = std::sqrt(gui.screenWidth() / 960.0f * gui.screenHeight() / 640.0f);
  float edge = size * screenScale;
  Vector2 corner{gui.screenWidth() - (size + margin) * screenScale, margin * screenScale};
  gui.drawRect({corner.x, corner.y, edge, edge}, background);
  gui.beginGroup({corner.x, corner.y, edge, edge});
  Vector2 origin{0, 0};
  float dot = 7.0f * screenScale;
  if (CombatArea* area = area_.get()) {
    for (const EnemyAgent* enemy : area->agents()) {
      if (enemy->dead()) continue;
      // Enemies beyond the map's range sit on its edge, smaller, in their direction.
      Vector2 p = toMap(enemy->transform().position(), origin, edge);
      Vector2 c{p.x - edge * 0.5f, p.y - edge * 0.5f};
      float out = std::max(std::abs(c.x), std::abs(c.y)) / (edge * 0.5f - dot);
      float size = dot;
      if (out > 1.0f) {
        p = {edge * 0.5f + c.x / out, edge * 0.5f + c.y / out};
        size = dot * 0.6f;
      }
      // A diamond, where the player is a square with a nose: the two differ by shape as well
      // as by colour.
      gui.pushRotation(45.0f, p);
      gui.drawRect({p.x - size * 0.5f, p.y - size * 0.5f, size, size}, Color{0.92f, 0.16f, 0.12f, 1});
      gui.popRotation();
    }
  }
  // The player: a body and a nose towards where the view looks.
  Vector2 c{edge * 0.5f, edge * 0.5f};
  Vector3 f = body->transform().forward();
  float heading = std::atan2(f.x, f.z) * 57.2957795f;
  gui.pushRotation(heading, c);
  gui.drawRect({c.x - dot * 0.6f, c.y - dot * 0.6f, dot * 1.2f, dot * 1.2f}, Color{0.95f, 0.95f, 0.85f, 1});
  gui.drawRect({c.x - dot * 0.2f, c.y - dot * 1.6f, dot * 0.4f, dot * 1.1f}, Color{0.95f, 0.85f, 0.2f, 1});
  gui.popRotation();
  gui.endGroup();
  // A north mark on the frame.
  gui.drawRect({corner.x + edge * 0.5f - 2 * screenScale, corner.y, 4 * screenScale, 9 * screenScale},
               Color{1, 1, 1, 0.8f});
}

}  // namespace engine
