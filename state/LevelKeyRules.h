#pragma once
// The arithmetic on the level keys of the preference store, in one place for the screens that
// apply it (the level outcome and its next button); those screens own the moment, this owns the
// numbers. Each read names its default as the key table gives it.

#include <cstdint>

namespace engine {
class PreferenceStore;
}

namespace convoy {

class LevelKeyRules {
 public:
  LevelKeyRules() = delete;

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
  /// menu (false); else the selection goes up by one (read with default 1), the menu's shooting
  /// shortcut is cleared and the gameplay scene is to be loaded again (true).
  static bool nextTransportLevel(engine::PreferenceStore& prefs);
  /// Next button after a shooting level: past level 7 it is back to the menu (false); else the
  /// selection goes up by one and the menu is to open on the shooting level selection (true).
  static bool nextShootingLevel(engine::PreferenceStore& prefs);
};

}  // namespace convoy
