/*
 * Moves the object along a rectangle by turning the total distance into a position and heading
 * each frame, then writes the engine's time to the clock if one is set.
 */
#include "tests/scenes/DemoDriver.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"

namespace engine {

void DemoDriver::update() {
  distance += speed * engine().time().deltaTime();
  float perimeter = 4 * (halfLength + halfWidth);
  // With the default sizes the loop is 560 long, so a distance of 600 gives s = 40, on the right
  // side at z = -50.
  float s = std::fmod(distance, perimeter);
  Vector3 at;
  float heading = 0;
  // Up the right side (+Z), across the top (-X), down the left, across the bottom.
  if (s < 2 * halfLength) {
    at = {halfWidth, 0, -halfLength + s};
    heading = 0;
  } else if ((s -= 2 * halfLength) < 2 * halfWidth) {
    at = {halfWidth - s, 0, halfLength};
    heading = 270;
  } else if ((s -= 2 * halfWidth) < 2 * halfLength) {
    at = {-halfWidth, 0, halfLength - s};
    heading = 180;
  } else {
    s -= 2 * halfLength;
    at = {-halfWidth + s, 0, -halfLength};
    heading = 90;
  }
  transform().setPosition(at);
  transform().setEulerAngles({0, heading, 0});
  if (Text* t = clock.get()) {
    char text[32];
    double seconds = engine().time().time();
    // 75.5 seconds reads 01:15.50.
    std::snprintf(text, sizeof text, "%02d:%05.2f", static_cast<int>(seconds / 60), std::fmod(seconds, 60.0));
    t->text = text;
  }
}

}  // namespace engine
