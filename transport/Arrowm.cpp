/*
 * Snaps the transform round in one step, keeping no state between updates.
 */
#include "transport/Arrowm.h"

#include "platform/core/GameObject.h"

namespace convoy {

void Arrowm::update() { transform().lookAt(target->transform().position(), engine::Vector3::up()); }

}  // namespace convoy
