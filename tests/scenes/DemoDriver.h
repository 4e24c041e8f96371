#pragma once
// Drives its object round a rectangular loop road at a steady speed, turning at the corners, and
// shows the lap time: a stand-in for a player's vehicle in the renderer's measurements.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace engine {

class DemoDriver : public Component {
  CONVOY_COMPONENT(DemoDriver)
  static void describe(TypeBuilder<DemoDriver>& t) {
    t.field("speed", &DemoDriver::speed).field("halfLength", &DemoDriver::halfLength);
    t.field("halfWidth", &DemoDriver::halfWidth).field("clock", &DemoDriver::clock);
    t.field("distance", &DemoDriver::distance);
  }

  float speed = 14.0f;  ///< Metres per second.
  float halfLength = 90.0f;
  float halfWidth = 50.0f;
  Ref<Text> clock;      ///< Shows the time driven, if set.
  float distance = 0.0f;  ///< Driven so far, round the loop.

  void update() override;
};

}  // namespace engine
