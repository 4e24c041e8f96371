/*
 * Scales the turn by frame time: a 0.1 second frame turns 0.05 degrees.
 */
#include "environment/skyrotatingscript.h"

#include "platform/core/Engine.h"

namespace convoy {

void skyrotatingscript::update() {
  transform().rotate(engine::Vector3{0, 0, kDegreesPerSecond * engine().time().deltaTime()});
}

}  // namespace convoy
