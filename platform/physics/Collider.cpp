/*
 * Finds the body that moves a collider by walking up the parents, and enters or removes the
 * collider in the physics world, if there is one.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  if (staticOnly()) return nullptr;
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* body = dynamic_cast<Rigidbody*>(c.get());
      // A disabled body is passed over, so one further up can still match.
      if (body && body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void Collider::onEnable() {
  if (BulletWorld* world = BulletWorld::of(engine())) world->addCollider(*this);
}

void Collider::onDisable() {
  if (BulletWorld* world = BulletWorld::of(engine())) world->removeCollider(*this);
}

}  // namespace engine
