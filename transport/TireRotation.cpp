/*
 * Turns revolutions per minute into a per-frame angle: 150 is 900 degrees per second, 18 in 0.02
 * s.
 */
#include "transport/TireRotation.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace convoy {

void TireRotation::update() {
  float rpm = OnWayPoint ? SpeedOfTireRot : Wheel->rpm();
  transform().rotate(engine::Vector3{degreesPerSecond(rpm) * engine().time().deltaTime(), 0, 0});
}

}  // namespace convoy
