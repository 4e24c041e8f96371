#pragma once
// TimeScript: the level's countdown clock. Each second of game time one countdown link takes a
// second off (unless held) and rewrites the clock; the level fails when the time is exactly 0,
// and the clock stops there. The level holds it (`Stop`) whenever the player has no control.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace convoy {

class TimeScript : public engine::Component {
  CONVOY_COMPONENT(TimeScript)
  static void describe(engine::TypeBuilder<TimeScript>& t) {
    t.field("TimerVal", &TimeScript::TimerVal).field("TimerText", &TimeScript::TimerText);
    t.field("mm_ss", &TimeScript::mm_ss).field("Stop", &TimeScript::Stop).field("Time_clock", &TimeScript::Time_clock);
    t.op("startTimer", &TimeScript::startTimer);
  }

  float TimerVal = 0.0f;                ///< Remaining time in seconds; a whole number.
  engine::Ref<engine::Text> TimerText;  ///< The clock's text.
  bool mm_ss = false;                   ///< Minutes and seconds ("02:05") instead of plain seconds.
  bool Stop = false;                    ///< Holds the countdown and its display.
  engine::Ref<engine::GameObject> Time_clock;  ///< The clock display.

  /// Starts a further countdown chain (each chain takes its own second off).
  void startTimer();
  /// Shows `TimerVal` on the clock in the clock's own form (minutes and seconds or plain).
  void showTime();

  void onEnable() override;
  void start() override;
  void update() override;

  /// The clock's text for a time in minutes-and-seconds form: each part a whole number of at least
  /// two digits, the seconds keeping the sign of the time (-1 s reads "-01:-01").
  static std::string minutesSecondsText(float timerVal);
  /// A time written as a plain number ("89", "-3").
  static std::string plainText(float timerVal);

 private:
  engine::Sequence TimeCounter();
  float minutes = 0.0f;
  float seconds = 0.0f;
};

}  // namespace convoy
