/*
 * Counts clicks and runs a timed countdown, writing both to the scene's texts.
 */
#include "tests/scenes/DemoCounter.h"

#include "platform/core/GameObject.h"

namespace engine {

void DemoCounter::start() { StartCountdown(countdownFrom); }

void DemoCounter::Increment() {
  ++clicks;
  label->text = "Clicks: " + std::to_string(clicks);
}

void DemoCounter::StartCountdown(int32_t seconds) { startSequence(countdown(seconds)); }

// 3 shows 3, 2, 1, a second each, then "Go!"; zero or less goes straight to "Go!".
Sequence DemoCounter::countdown(int32_t seconds) {
  for (int32_t left = seconds; left > 0; --left) {
    clock->text = std::to_string(left);
    co_await wait(1.0);
  }
  clock->text = "Go!";
  banner->setActive(true);
}

}  // namespace engine
