#pragma once
// Tells the player, once each time it starts, that progress is not being saved: the preferences
// or the save file cannot be written (a read-only or full data folder, the file-size limit), or
// the preferences could not be read at start (so they must not be written over). The game plays
// on and the log has the details. A save file that cannot be read has a toast of its own
// (SaveLoadManager::kCannotSaveToast).

#include <string>

namespace engine {
class PreferenceStore;
}

namespace convoy {

class ProgressWarning {
 public:
  ProgressWarning() = delete;

  static constexpr const char* kNotWrittenToast = "Progress is not being saved: the data folder cannot be written";
  static constexpr const char* kNotReadToast = "Progress is not being saved: the preferences cannot be read";

  /// Follows the store from now on, and tells the player at once when it is not saving already.
  static void watch(engine::PreferenceStore& prefs);
  /// Whether the last write of the save file reached the disk.
  static void saveWritten(bool written);

 private:
  static void update(bool& flag, bool failing, const char* toast);

  // Which stores fail now; a toast goes out when the first of them starts failing.
  static bool prefsFailing_;
  static bool saveFailing_;
};

}  // namespace convoy
