#pragma once
// BulletWorld: the physics world of the game, simulated with Bullet behind this interface. The
// runtime (or a test) creates one before the engine and hands it over with engine.setPhysics();
// it must outlive the engine, whose teardown still takes colliders out of it. Set it before any
// scene loads: colliders and bodies join it when they are enabled.
//
// Deterministic: the same scene and inputs give the same motion and reports on every run.

#include <cstdint>
#include <memory>

#include "platform/core/PhysicsWorld.h"

namespace engine {

class Collider;
class Engine;
class Rigidbody;

class BulletWorld final : public PhysicsWorld {
 public:
  BulletWorld();
  ~BulletWorld() override;
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  /// The Bullet world that `engine` runs, or null when it runs none.
  static BulletWorld* of(Engine& engine);

  void step(float dt) override;
  void teleport(GameObject& object, const Vector3& position, const Quaternion& rotation) override;
  void objectDeactivated(GameObject& object) override;
  std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    const RaycastFilter& filter = {}) override;
  std::optional<RaycastHit> sweepCapsule(const Vector3& from, const Vector3& to, float radius, float height,
                                         const RaycastFilter& filter = {}) override;

  /// Gravity in m/s² (default 9.81 downwards).
  Vector3 gravity() const;
  void setGravity(const Vector3& gravity);
  /// Physics steps run so far.
  uint64_t stepCount() const;

  // Called by the components themselves when they come and go.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

/// Creates the physics world the runtime hands to the engine.
std::unique_ptr<BulletWorld> createPhysicsWorld();

}  // namespace engine
