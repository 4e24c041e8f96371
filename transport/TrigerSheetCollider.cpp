/*
 * Shows the linked object when a collider tagged Player enters; other tags are ignored.
 */
#include "transport/TrigerSheetCollider.h"

#include "platform/physics/Collider.h"

namespace convoy {

void TrigerSheetCollider::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) LiveCharcter->setActive(true);
}

}  // namespace convoy
