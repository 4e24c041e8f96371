#pragma once
// A level's rewards land together or not at all. Experience and the unlock live in the
// preferences, the coins in the save file: two files, written one after the other, so a kill in
// between used to leave the experience without its coins. The completion is therefore written
// down first, in one preference record, then applied; the record is cleared once both files hold
// their part. A run that ends before that leaves the record, and the next start applies what is
// missing, telling each part done from not done by the values the record names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace convoy {

class CompletionLedger {
 public:
  CompletionLedger() = delete;

  /// string: the completion being applied, "" when none is. "transport XP COINS GAIN" (or
  /// "shooting ..."): the experience before the completion, the coins the save held before it
  /// and the coins still owed to the save (more than one completion's when saves did not land).
  static constexpr std::string_view kPendingKey = "CompletionPending";

  enum class Mode { Transport, Shooting };

  /// A completed level: experience and unlock (LevelKeyRules), then the coins loaded, added and
  /// saved at once, with the preferences synced to the disk before and after.
  static void complete(engine::PreferenceStore& prefs, Mode mode);
  /// At start, before anything reads the rewards: finishes a completion the last run could not.
  static void finishPending(engine::PreferenceStore& prefs);

  struct Pending {
    Mode mode = Mode::Transport;
    int32_t xpBefore = 0;
    int32_t coinsBefore = 0;
    int32_t coinsOwed = 0;
  };
  static std::string encode(const Pending& pending);
  static std::optional<Pending> decode(std::string_view text);
};

}  // namespace convoy
