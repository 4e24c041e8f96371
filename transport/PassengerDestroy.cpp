/*
 * Switches off each criminal-tagged object that enters, then makes the bus body dynamic and hides
 * its ninth child; other colliders change nothing.
 */
#include "transport/PassengerDestroy.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace convoy {

void PassengerDestroy::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("criminal")) return;
  other.gameObject().setActive(false);
  engine::Rigidbody* body = Bus->getComponent<engine::Rigidbody>();
  if (!body) throw engine::MissingReference("Bus (no physics body)");
  body->isKinematic = false;
  Bus->child(8).setActive(false);
}

}  // namespace convoy
