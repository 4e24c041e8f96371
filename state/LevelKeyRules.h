#pragma once
// The arithmetic on the level keys of the preference store, in one place for the screens that
// apply it (the level outcome and its next button); those screens own the moment, this owns the
// numbers. Each read names its default as the key table gives it.

#include <cstdint>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace convoy {

class LevelKeyRules {
 public:
  LevelKeyRules() = delete;

  /// The last transport level; its next button leads back to the menu.
  static constexpr int32_t kLastTransportLevel = 10;
  /// Coins earned when the level-complete panel opens.
  static constexpr int32_t kLevelCoins = 500;

  /// value + amount, held at the ends of the int range: stored values come from files the player
  /// can edit, and a wrapped sum would turn a large count into a negative one.
  static int32_t plus(int32_t value, int32_t amount);

  /// Transport level completed: "XP" += 500; when the selected level (default 1) equals the
  /// unlock value (default 1), the unlock value rises by 9, so finishing level 1 opens 1 to 10.
  /// Returns the unlock value read back afterwards (default 10).
  static int32_t completeTransportLevel(engine::PreferenceStore& prefs);
  /// Shooting level completed: when the selected level equals the unlock value (both default
  /// 1), the unlock value rises by 1. No experience in this mode.
  static void completeShootingLevel(engine::PreferenceStore& prefs);
  /// The rating step of a completion: while "RateUs" (default 0) is 0, "RateIt" (default 1) is
  /// counted up and the prompt is due when the value before the count is a multiple of 4.
  static bool countRatingPrompt(engine::PreferenceStore& prefs);
  /// Next button after a transport level: past level 10 (read with default 0) it is back to the
  /// menu (false); else the selection goes up by one (read with default 1) and the menu's
  /// shooting shortcut is cleared. The gameplay scene is to be loaded again (true) only when the
  /// new selection is a level there is: after level 10 the player goes back to the menu.
  static bool nextTransportLevel(engine::PreferenceStore& prefs);
  /// Next button after a shooting level: past level 7 it is back to the menu (false); else the
  /// selection goes up by one and the menu is to open on the shooting level selection (true).
  static bool nextShootingLevel(engine::PreferenceStore& prefs);
  /// The coins of a completion, added to the save record's count.
  static int32_t coinsAfterCompletion(int32_t coins) { return plus(coins, kLevelCoins); }

  // --- What the level selections mark ---------------------------------------------------------
  // "BestTimeTransport" + n (float): the most seconds left on the clock when transport level n
  // was won; "FinishedShooting" + n (int, 1): shooting level n was won. Absent: never won.

  /// Transport level `level` won with `secondsLeft` on the clock: the best time left is kept.
  static void recordTransportWin(engine::PreferenceStore& prefs, int32_t level, float secondsLeft);
  static void recordShootingWin(engine::PreferenceStore& prefs, int32_t level);
  /// The best time left of a won transport level, or a negative value for one never won.
  static float transportBest(const engine::PreferenceStore& prefs, int32_t level);
  static bool shootingWon(const engine::PreferenceStore& prefs, int32_t level);
  /// The card's line for a won level: "DONE", or with the best time left "DONE 01:23 LEFT".
  static std::string wonLine(float secondsLeft);
};

}  // namespace convoy
