/*
 * Scales a forward step by the frame time, so speed does not depend on frame rate.
 */
#include "transport/DropMoveTo.h"

#include "platform/core/Engine.h"

namespace convoy {

void DropMoveTo::update() {
  transform().translate(engine::Vector3::forward() * engine().time().deltaTime(), engine::Space::Self);
}

}  // namespace convoy
