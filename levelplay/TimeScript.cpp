#include "levelplay/TimeScript.h"

#include <cmath>

#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/core/GameObject.h"
#include "platform/core/TextFormat.h"

namespace convoy {
namespace {

/// A number formatted with the pattern "00": rounded half away from zero, at least two digits.
std::string twoDigits(float value) {
  double rounded = std::round(static_cast<double>(value));
  if (rounded == 0.0) return "00";
  long long whole = static_cast<long long>(std::llabs(static_cast<long long>(rounded)));
  std::string digits = std::to_string(whole);
  if (digits.size() < 2) digits = "0" + digits;
  return (rounded < 0 ? "-" : "") + digits;
}

}  // namespace

std::string TimeScript::minutesSecondsText(float timerVal) {
  float m = std::floor(timerVal / 60.0f);
  float s = std::fmod(timerVal, 60.0f);
  return twoDigits(m) + ":" + twoDigits(s);
}

std::string TimeScript::plainText(float timerVal) { return engine::formatFloat(timerVal); }

void TimeScript::onEnable() { startSequence(TimeCounter()); }

// The clock reads in its own form from the first frame: a clock in minutes and seconds that
// showed its first second as a plain number would flash a different kind of figure.
void TimeScript::start() { showTime(); }

void TimeScript::showTime() {
  float shown = std::fmax(TimerVal, 0.0f);
  TimerText->text = mm_ss ? minutesSecondsText(shown) : plainText(shown);
}

void TimeScript::startTimer() { startSequence(TimeCounter()); }

void TimeScript::update() {
  if (TimerVal == 0.0f) {
    if (auto* controller = gameObject().getComponent<Gameplay_Script_Handler>()) controller->level_fail_because("Time is up");
  }
}

engine::Sequence TimeScript::TimeCounter() {
  co_await engine::wait(1.0);
  // The clock stops at zero: the level has failed there, and a clock running on below it (or
  // one that was handed a negative time) would show the player figures that mean nothing.
  if (!Stop && TimerVal > 0.0f) TimerVal = std::fmax(TimerVal - 1.0f, 0.0f);
  float shown = std::fmax(TimerVal, 0.0f);
  if (mm_ss) {
    minutes = std::floor(shown / 60.0f);
    seconds = std::fmod(shown, 60.0f);
    if (!Stop) TimerText->text = twoDigits(minutes) + ":" + twoDigits(seconds);
  } else if (!Stop) {
    TimerText->text = plainText(shown);
  }
  startSequence(TimeCounter());
}

}  // namespace convoy
