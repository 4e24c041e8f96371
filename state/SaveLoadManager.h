#pragma once
// Writes and reads the save file: the GameData record as one binary stream in the save folder.

#include <optional>
#include <string>

#include "state/GameData.h"

namespace convoy {

class SaveLoadManager {
 public:
  /// The save folder chosen by the last operation.
  static std::string dataPath;

  /// Replaces the save file with `data`. The new stream goes to a fresh file in the same folder,
  /// is flushed to disk and then renamed over the old one, so a crash or a full disk leaves the old
  /// file whole; a failed write is logged and the old file stays. Does not create the folder.
  static void SaveDate(const GameData& data);
  /// Creates the save folder if needed and, only when there is no save file yet, writes `data` to it.
  static void SaveDefualtData(const GameData& data);
  /// The record in the save file, or none when there is no file or it does not hold a GameData. A
  /// damaged or foreign file is renamed aside first (so nothing is ever written over it) and the
  /// log says where it went.
  static std::optional<GameData> LoadData();

  /// The save file: the save folder followed by "/GameData".
  static std::string filePath();

 private:
  static void chooseFolder();
};

}  // namespace convoy
