#pragma once
// Writes and reads the save file: the GameData record as one binary stream in the save folder.

#include <cstddef>
#include <optional>
#include <string>

#include "state/GameData.h"

namespace convoy {

class SaveLoadManager {
 public:
  /// The save folder chosen by the last operation.
  static std::string dataPath;
  /// Far above any real save (about 500 bytes): a larger file is not ours and counts as damaged.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
  /// What the player is told, once, when progress stops being saved.
  static constexpr const char* kCannotSaveToast = "Progress cannot be saved: the save file cannot be read";

  /// Replaces the save file with `data`. The new stream goes to a fresh file in the same folder,
  /// is flushed to disk and then renamed over the old one, so a crash or a full disk leaves the old
  /// file whole; a failed write is logged and the old file stays. Does not create the folder.
  /// Writes nothing while the file on disk cannot be read (see LoadData): the player's record
  /// may be in it, and only the held copy would be written over it.
  /// Returns whether the record reached the disk. A write that fails tells the player once, in a
  /// toast (ProgressWarning), until a write works again.
  static bool SaveDate(const GameData& data);
  /// Creates the save folder if needed and, only when there is no save file yet, writes `data` to it.
  static void SaveDefualtData(const GameData& data);
  /// The record in the save file, or none when there is no file or it does not hold a GameData. A
  /// damaged, foreign or far too large file, or a symbolic link, is renamed aside first (so nothing is ever written
  /// over it) and the log says where it went. A file that cannot be read (permissions, an I/O
  /// error, a folder or FIFO in its place) is left where it is: saving stops, the log says why and
  /// the player gets one toast, until a later load reads it again.
  static std::optional<GameData> LoadData();

  /// Whether saving is held back because the file on disk could not be read.
  static bool savingHeld() { return !heldBecause_.empty(); }
  /// Removes what interrupted saves left in the save folder; called once at start.
  static void removeLeftoverTemps();

  /// The save file: the save folder followed by "/GameData".
  static std::string filePath();

 private:
  static void chooseFolder();
  static void holdSaving(const std::string& reason);
  static void resumeSaving();
  /// Moves the file aside as damaged (`what` it is, for the log); false, with saving held, when
  /// it cannot be moved.
  static bool keepAside(const std::string& what);

  // Why the file could not be read, while saving is held; empty otherwise.
  static std::string heldBecause_;
  // The data folder last logged, so a save logs it only when it changes.
  static std::string loggedFolder_;
  // The last save could not be written, and the player was told.
  static bool writeFailing_;
};

}  // namespace convoy
