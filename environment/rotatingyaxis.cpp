/*
 * Each frame sets the whole rotation from x, then advances x.
 */
#include "environment/rotatingyaxis.h"

#include "platform/core/Transform.h"

namespace convoy {

void rotatingyaxis::update() {
  transform().setEulerAngles(engine::Vector3{270.0f, x, 0.0f});
  x += 1.0f;
}

}  // namespace convoy
