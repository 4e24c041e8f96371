#pragma once
// The demo scene's one behaviour: a click counter and a countdown, enough to show the engine's
// hooks, buttons, timed sequences and texts at work without the game.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace engine {

class DemoCounter : public Component {
  CONVOY_COMPONENT(DemoCounter)
  static void describe(TypeBuilder<DemoCounter>& t) {
    t.field("label", &DemoCounter::label).field("clock", &DemoCounter::clock).field("clicks", &DemoCounter::clicks);
    t.field("countdownFrom", &DemoCounter::countdownFrom).field("banner", &DemoCounter::banner);
    t.op("Increment", &DemoCounter::Increment).op("StartCountdown", &DemoCounter::StartCountdown);
  }

  Ref<Text> label;            ///< Shows "Clicks: N".
  Ref<Text> clock;            ///< Shows the countdown.
  Ref<GameObject> banner;     ///< Shown when the countdown ends.
  int32_t clicks = 0;
  int32_t countdownFrom = 3;  ///< Seconds counted at start.

  void start() override;
  void Increment();
  void StartCountdown(int32_t seconds);

 private:
  Sequence countdown(int32_t seconds);
};

}  // namespace engine
