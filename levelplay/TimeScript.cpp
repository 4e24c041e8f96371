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

void TimeScript::showTime() { TimerText->text = mm_ss ? minutesSecondsText(TimerVal) : plainText(TimerVal); }

void TimeScript::startTimer() { startSequence(TimeCounter()); }

void TimeScript::update() {
  if (TimerVal == 0.0f) {
    if (auto* controller = gameObject().getComponent<Gameplay_Script_Handler>()) controller->level_fail_because("Time is up");
  }
}

engine::Sequence TimeScript::TimeCounter() {
  co_await engine::wait(1.0);
  if (!Stop) TimerVal -= 1.0f;
  if (mm_ss) {
    minutes = std::floor(TimerVal / 60.0f);
    seconds = std::fmod(TimerVal, 60.0f);
    if (!Stop) TimerText->text = twoDigits(minutes) + ":" + twoDigits(seconds);
  } else if (!Stop) {
    TimerText->text = plainText(TimerVal);
  }
  startSequence(TimeCounter());
}

}  // namespace convoy
