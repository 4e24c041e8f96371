#include "vehicles/HelicopterShadow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/core/Quaternion.h"

namespace convoy {
namespace {

// The ray starts this far above the skids, inside the helicopter's own collider (which it passes).
constexpr float kRayStart = 0.5f;
// The disc lies this far over the ground it marks, clear of the ground's own surface.
constexpr float kLift = 0.05f;

}  // namespace

void HelicopterShadow::lateUpdate() {
  engine::Rigidbody& body = *Helicopter;
  engine::GameObject& disc = *Shadow;
  const engine::Transform& heli = body.transform();
  engine::PhysicsWorld* world = engine().physics();
  std::optional<engine::RaycastHit> hit;
  if (world) {
    engine::RaycastFilter filter;
    filter.ignore = &body;
    hit = world->raycast(heli.position() + engine::Vector3::up() * kRayStart, -engine::Vector3::up(), reach + kRayStart,
                         filter);
  }
  if (!hit) {
    height = -1.0f;
    disc.setActive(false);
    if (HeightText) HeightText->text = "HEIGHT --";
    return;
  }
  height = std::max(0.0f, hit->distance - kRayStart);
  disc.setActive(true);
  engine::Transform& t = disc.transform();
  t.setPosition(hit->point + engine::Vector3::up() * kLift);
  engine::Vector3 f = heli.forward();
  t.setRotation(engine::Quaternion::euler(0.0f, std::atan2(f.x, f.z) * 57.29578f, 0.0f));
  // Higher up the shadow shrinks a little, so that its size also tells the height.
  float s = std::clamp(1.0f - height / 80.0f, 0.45f, 1.0f);
  t.setLocalScale({s, 1.0f, s});
  if (HeightText) HeightText->text = "HEIGHT " + std::to_string(static_cast<int>(std::lround(height))) + " m";
}

}  // namespace convoy
