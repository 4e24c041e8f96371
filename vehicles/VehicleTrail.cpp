/*
 * Records the ends of the land road links once at start, then each frame emits exhaust and wheel
 * dust from the vehicle's rearmost wheels. The two effects run on separate countdowns, so exhaust
 * can appear without dust. Dust also needs speed, a grounded wheel and a contact point far enough
 * from the recorded links. The links must therefore be gathered before the frame updates can raise
 * dust.
 */
#include "vehicles/VehicleTrail.h"

#include <algorithm>
#include <cmath>

#include "levelplay/RoadNode.h"
#include "platform/car/CarController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Effects.h"

namespace convoy {
namespace {

constexpr float kExhaustEvery = 0.14f;  // s of game time between puffs, idling
constexpr float kDustEvery = 0.08f;

}  // namespace

// Projects the point onto each segment in the x-z plane, ignoring height, and keeps the smallest
// squared distance. For a link from (0,0) to (10,0) and a point at (13,4), t clamps to 1 and the
// result is 9 + 16 = 25. With no complete pair it returns 1e30.
float VehicleTrail::toNearestLink(const std::vector<engine::Vector3>& links, const engine::Vector3& at) {
  float best = 1e30f;
  for (std::size_t i = 0; i + 1 < links.size(); i += 2) {
    const engine::Vector3& a = links[i];
    const engine::Vector3& b = links[i + 1];
    float dx = b.x - a.x, dz = b.z - a.z;
    float length2 = dx * dx + dz * dz;
    // A link whose ends coincide on the ground counts as a point, which avoids dividing by zero.
    float t = length2 > 1e-6f ? std::clamp(((at.x - a.x) * dx + (at.z - a.z) * dz) / length2, 0.0f, 1.0f) : 0.0f;
    float px = a.x + dx * t - at.x, pz = a.z + dz * t - at.z;
    best = std::min(best, px * px + pz * pz);
  }
  return best;
}

engine::CarController* VehicleTrail::car() { return gameObject().getComponent<engine::CarController>(); }

void VehicleTrail::start() {
  // The road graph keeps still: its links are read once.
  for (RoadNode* node : engine().findObjectsOfType<RoadNode>(true)) {
    if (node->water) continue;
    for (const auto& link : node->links) {
      const engine::GameObject* other = link.get();
      const RoadNode* far = other ? other->getComponent<RoadNode>() : nullptr;
      if (!far || far->water) continue;
      links_.push_back(node->transform().position());
      links_.push_back(other->transform().position());
    }
  }
}

void VehicleTrail::update() {
  const float dt = engine().time().deltaTime();
  engine::CarController* controller = car();
  engine::Rigidbody* body = gameObject().getComponent<engine::Rigidbody>();
  if (!controller || !body || dt <= 0.0f) return;
  const engine::Transform& own = transform();
  // The rear wheels: the ones farthest back in the vehicle's own space.
  std::vector<const engine::CarWheel*> rear;
  float back = 1e30f;
  for (const auto& ref : controller->wheels()) {
    const engine::CarWheel* w = ref.get();
    if (!w) continue;
    back = std::min(back, w->transform().localPosition().z);
  }
  // Needs the final minimum, hence a second pass. With wheels at z -2.0 and -1.4 the limit is
  // -1.5, so only the first counts as rear.
  for (const auto& ref : controller->wheels()) {
    const engine::CarWheel* w = ref.get();
    if (w && w->transform().localPosition().z < back + 0.5f) rear.push_back(w);
  }
  if (rear.empty()) return;
  engine::Effects& effects = engine().effects();
  const float speed = body->velocity.length();

  exhaustLeft_ -= dt;
  if (exhaustLeft_ <= 0.0f) {
    // Pulling hard from slow, the engine smokes more and more often.
    const float pull = std::clamp(std::abs(controller->throttleInput), 0.0f, 1.0f) * (speed < 6.0f ? 1.0f : 0.4f);
    // Full throttle at 3 m/s gives pull 1 and a puff every 0.07 s; from 6 m/s pull is at most 0.4,
    // giving 0.112 s.
    exhaustLeft_ = kExhaustEvery * (1.0f - 0.5f * pull);
    engine::Vector3 local = exhaust;
    if (local.lengthSquared() < 1e-6f) {
      const engine::CarWheel& w = *rear.front();
      local = {std::abs(w.transform().localPosition().x) * 0.6f, w.transform().localPosition().y,
               back - w.radius - 0.4f};
    }
    effects.emit(engine::EffectKind::Exhaust, own.transformPoint(local), -own.forward() + engine::Vector3{0, 0.15f, 0},
                 1.0f + pull);
  }

  dustLeft_ -= dt;
  // Without links every spot would measure as off-road, so no dust is raised at all. While the
  // vehicle is slow the countdown keeps falling, so dust starts at once when speed allows.
  if (dustLeft_ > 0.0f || speed < dustSpeed || links_.empty()) return;
  dustLeft_ = kDustEvery;
  const float reach2 = roadHalfWidth * roadHalfWidth;
  const float thick = std::clamp(speed / 12.0f, 0.4f, 1.4f);
  for (const engine::CarWheel* w : rear) {
    if (!w->isGrounded()) continue;
    // Where the tyre meets the ground: below its mount by the suspension's travel left and its radius.
    engine::Vector3 at = w->transform().position() -
                         own.up() * (controller->suspensionDistance - w->compression() + w->radius);
    if (toNearestLink(links_, at) < reach2) continue;
    effects.emit(engine::EffectKind::WheelDust, at, engine::Vector3{0, 1, 0} - body->velocity.normalized() * 0.5f, thick);
  }
}

}  // namespace convoy
