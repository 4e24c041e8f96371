/*
 * Enables the linked collider on entry and does not disable it again.
 */
#include "transport/EdgeClimbTriggerActivate.h"

namespace convoy {

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider&) { triggerToActivate->setEnabled(true); }

}  // namespace convoy
