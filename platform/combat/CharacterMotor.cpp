#include "platform/combat/CharacterMotor.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kSkin = 0.02f;  // kept between the capsule and what it touches
}

Vector3 CharacterMotor::move(PhysicsWorld& world, const Vector3& feet, Vector3 horizontal, float dt,
                             const RaycastFilter& filter) {
  const float half = height * 0.5f;
  const float walkable = std::cos(slopeLimit * 3.14159265f / 180.0f);
  horizontal.y = 0.0f;
  Vector3 centre = feet + Vector3{0, half, 0};

  // Up by the step height, unless a ceiling is in the way.
  float lift = stepHeight;
  if (auto hit = world.sweepCapsule(centre, centre + Vector3{0, lift, 0}, radius, height, filter)) {
    lift = std::max(0.0f, hit->distance - kSkin);
  }
  centre.y += lift;

  // Slide along walls: up to three tries, each time keeping the part of the move along the wall.
  for (int i = 0; i < 3 && horizontal.lengthSquared() > 1e-10f; ++i) {
    float length = horizontal.length();
    auto hit = world.sweepCapsule(centre, centre + horizontal, radius, height, filter);
    if (!hit) {
      centre += horizontal;
      break;
    }
    float travel = std::max(0.0f, hit->distance - kSkin);
    centre += horizontal / length * travel;
    Vector3 rest = horizontal / length * (length - travel);
    Vector3 n{hit->normal.x, 0.0f, hit->normal.z};
    n = n.normalized();
    if (n.lengthSquared() < 1e-6f) break;
    horizontal = rest - n * dot(rest, n);
  }

  // Back down: onto the ground within the step (and the fall of this step), or fall.
  if (grounded) verticalSpeed = 0.0f;
  verticalSpeed -= gravity * dt;
  float fall = std::max(0.0f, -verticalSpeed * dt);
  float probe = lift + (grounded ? stepHeight : 0.0f) + fall;
  auto ground = world.sweepCapsule(centre, centre - Vector3{0, probe, 0}, radius, height, filter);
  if (ground && ground->normal.y >= walkable) {
    centre.y -= std::max(0.0f, ground->distance - kSkin);
    grounded = true;
    verticalSpeed = 0.0f;
  } else if (ground) {
    centre.y -= std::max(0.0f, ground->distance - kSkin);
    grounded = false;
  } else {
    centre.y -= grounded ? lift : lift + fall;
    grounded = false;
  }
  if (verticalSpeed > 0.0f) grounded = false;
  return centre - Vector3{0, half, 0};
}

}  // namespace engine
