/*
 * Applies the progress rules to the preference store: completing a level, advancing the selection
 * and counting towards the rating prompt. Only a completed level that equals the unlock value
 * moves that value, so replaying an earlier one unlocks nothing.
 */
#include "state/LevelKeyRules.h"

#include <algorithm>
#include <limits>

#include "platform/core/PreferenceStore.h"
#include "state/GameConstants.h"

namespace convoy {

// Adds in 64 bits and clamps, since signed overflow is undefined: 2147483647 plus 1 stays
// 2147483647.
int32_t LevelKeyRules::plus(int32_t value, int32_t amount) {
  int64_t sum = static_cast<int64_t>(value) + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t LevelKeyRules::completeTransportLevel(engine::PreferenceStore& prefs) {
  prefs.setInt(GameConstants::XPKey, plus(prefs.getInt(GameConstants::XPKey, 0), 500));
  const std::string& selected = GameConstants::currentLevelPref_transport;
  const std::string& unlock = GameConstants::unlockLevelPref_transport;
  // With both keys absent, each reads as 1, they match, and the unlock value becomes 10.
  if (prefs.getInt(selected, 1) == prefs.getInt(unlock, 1)) prefs.setInt(unlock, plus(prefs.getInt(unlock, 1), 9));
  return prefs.getInt(unlock, 10);
}

void LevelKeyRules::completeShootingLevel(engine::PreferenceStore& prefs) {
  const std::string& selected = GameConstants::currentLevelPref_shooting;
  const std::string& unlock = GameConstants::unlockLevelPref_shooting;
  if (prefs.getInt(selected, 1) == prefs.getInt(unlock, 1)) prefs.setInt(unlock, plus(prefs.getInt(unlock, 1), 1));
}

// Tests the count before raising it. Starting from 1, the fourth call sees 4 and returns true,
// then the eighth. A non-zero RateUs also stops the counting.
bool LevelKeyRules::countRatingPrompt(engine::PreferenceStore& prefs) {
  if (prefs.getInt(GameConstants::RateUsKey, 0) != 0) return false;
  int32_t before = prefs.getInt(GameConstants::RateItKey, 1);
  prefs.setInt(GameConstants::RateItKey, plus(before, 1));
  return before % 4 == 0;
}

bool LevelKeyRules::nextTransportLevel(engine::PreferenceStore& prefs) {
  const std::string& selected = GameConstants::currentLevelPref_transport;
  // Here an absent key reads as 0 and passes; below it reads as 1, so the next level is 2. Past
  // the last level nothing is written.
  if (prefs.getInt(selected, 0) > kLastTransportLevel) return false;
  const int32_t next = plus(prefs.getInt(selected, 1), 1);
  prefs.setInt(selected, next);
  GameConstants::isfromshootingmode = false;
  return next <= kLastTransportLevel;
}

bool LevelKeyRules::nextShootingLevel(engine::PreferenceStore& prefs) {
  const std::string& selected = GameConstants::currentLevelPref_shooting;
  // Selection 7 still advances to 8 and returns true; at 8 the call changes nothing.
  if (prefs.getInt(selected, 0) > 7) return false;
  prefs.setInt(selected, plus(prefs.getInt(selected, 1), 1));
  GameConstants::isfromshootingmode = true;
  return true;
}

}  // namespace convoy
