/*
 * Turns level results into values in the preference store and keeps no state of its own between
 * calls. Completing a level compares the selected level with the unlock value, so it has to run
 * before the next-level step moves the selection on. Counters and levels are raised through one
 * clamped addition, and wins are kept under a separate key for each level number.
 */
#include "state/LevelKeyRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/PreferenceStore.h"
#include "state/GameConstants.h"

namespace convoy {

int32_t LevelKeyRules::plus(int32_t value, int32_t amount) {
  // Widened before adding, so the sum itself cannot overflow: 2147483647 + 500 is formed in 64
  // bits, then clamped back to 2147483647.
  int64_t sum = static_cast<int64_t>(value) + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t LevelKeyRules::completeTransportLevel(engine::PreferenceStore& prefs) {
  prefs.setInt(GameConstants::XPKey, plus(prefs.getInt(GameConstants::XPKey, 0), 500));
  const std::string& selected = GameConstants::currentLevelPref_transport;
  const std::string& unlock = GameConstants::unlockLevelPref_transport;
  // Only a win on the level equal to the unlock value raises it: with 10 unlocked, replaying level
  // 3 leaves it at 10.
  if (prefs.getInt(selected, 1) == prefs.getInt(unlock, 1)) prefs.setInt(unlock, plus(prefs.getInt(unlock, 1), 9));
  return prefs.getInt(unlock, 10);
}

void LevelKeyRules::completeShootingLevel(engine::PreferenceStore& prefs) {
  const std::string& selected = GameConstants::currentLevelPref_shooting;
  const std::string& unlock = GameConstants::unlockLevelPref_shooting;
  if (prefs.getInt(selected, 1) == prefs.getInt(unlock, 1)) prefs.setInt(unlock, plus(prefs.getInt(unlock, 1), 1));
}

bool LevelKeyRules::countRatingPrompt(engine::PreferenceStore& prefs) {
  if (prefs.getInt(GameConstants::RateUsKey, 0) != 0) return false;
  // With no key stored, successive calls see 1, 2, 3 and 4, so the fourth returns true and leaves
  // 5 behind.
  int32_t before = prefs.getInt(GameConstants::RateItKey, 1);
  prefs.setInt(GameConstants::RateItKey, plus(before, 1));
  return before % 4 == 0;
}

bool LevelKeyRules::nextTransportLevel(engine::PreferenceStore& prefs) {
  const std::string& selected = GameConstants::currentLevelPref_transport;
  // Level 10 passes this guard, becomes 11 and returns false below; a further call finds 11 and
  // leaves it alone.
  if (prefs.getInt(selected, 0) > kLastTransportLevel) return false;
  const int32_t next = plus(prefs.getInt(selected, 1), 1);
  prefs.setInt(selected, next);
  GameConstants::isfromshootingmode = false;
  return next <= kLastTransportLevel;
}

bool LevelKeyRules::nextShootingLevel(engine::PreferenceStore& prefs) {
  const std::string& selected = GameConstants::currentLevelPref_shooting;
  // Selection 7 still advances to 8 and returns true; 8 is refused unchanged.
  if (prefs.getInt(selected, 0) > 7) return false;
  prefs.setInt(selected, plus(prefs.getInt(selected, 1), 1));
  GameConstants::isfromshootingmode = true;
  return true;
}

namespace {

std::string bestTimeKey(int32_t level) {
  return std::string(GameConstants::BestTimeTransportPrefix) + std::to_string(level);
}
std::string finishedShootingKey(int32_t level) {
  return std::string(GameConstants::FinishedShootingPrefix) + std::to_string(level);
}

}  // namespace

void LevelKeyRules::recordTransportWin(engine::PreferenceStore& prefs, int32_t level, float secondsLeft) {
  float left = std::isfinite(secondsLeft) ? std::max(secondsLeft, 0.0f) : 0.0f;
  // A level never won reads as -1, so a win with 0 seconds left is still stored; an equal or lower
  // time writes nothing.
  if (left > transportBest(prefs, level)) prefs.setFloat(bestTimeKey(level), left);
}

void LevelKeyRules::recordShootingWin(engine::PreferenceStore& prefs, int32_t level) {
  prefs.setInt(finishedShootingKey(level), 1);
}

float LevelKeyRules::transportBest(const engine::PreferenceStore& prefs, int32_t level) {
  if (!prefs.has(bestTimeKey(level))) return -1.0f;
  float best = prefs.getFloat(bestTimeKey(level), -1.0f);
  // A hand-edited value that is no time at all counts as a win with nothing known of its time.
  return std::isfinite(best) ? std::max(best, 0.0f) : 0.0f;
}

bool LevelKeyRules::shootingWon(const engine::PreferenceStore& prefs, int32_t level) {
  return prefs.getInt(finishedShootingKey(level), 0) != 0;
}

std::string LevelKeyRules::wonLine(float secondsLeft) {
  if (!(secondsLeft > 0.0f)) return "DONE";
  // NaN has already left through the negated test, and the cap keeps infinity out of the integer
  // cast. 83.9 becomes 83, then 1 and 23, giving DONE 01:23 LEFT.
  auto whole = static_cast<int64_t>(std::min(secondsLeft, 359999.0f));
  std::string mm = std::to_string(whole / 60), ss = std::to_string(whole % 60);
  if (mm.size() < 2) mm = "0" + mm;
  if (ss.size() < 2) ss = "0" + ss;
  return "DONE " + mm + ":" + ss + " LEFT";
}

}  // namespace convoy
