/*
 * Switches the linked object on when a collider tagged Player enters and off when one leaves;
 * other tags change nothing.
 */
#include "transport/basetriger.h"

#include "platform/physics/Collider.h"

namespace convoy {

void basetriger::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) basestuff->setActive(true);
}

void basetriger::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) basestuff->setActive(false);
}

}  // namespace convoy
