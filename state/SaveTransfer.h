#pragma once
// SaveTransfer: the save's export and import, to move progress between the desktop and the web
// page (or another machine). The exported file holds the save file's own bytes, the same binary
// stream (readable by either); an import goes through the checks a loaded save goes through, and
// a file that fails them is refused with a reason, the player's save untouched.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "state/GameData.h"

namespace convoy {

class SaveTransfer {
 public:
  /// The exported file's name, in the data folder; an import on the desktop reads it from there.
  static constexpr const char* kFileName = "Convoy-save.dat";

  struct Outcome {
    bool done = false;
    std::string message;  ///< What the player is told, done or not.
  };

  /// The record in `bytes` as loading a save checks it: not too large, one whole stream that holds
  /// a game record. None, with `why` ("is damaged (...)"), otherwise.
  static std::optional<GameData> check(std::string_view bytes, std::string& why);
  /// Writes `record` as a save file to `file`, replacing it whole or not at all.
  static Outcome exportTo(const GameData& record, const std::filesystem::path& file);
  /// Reads `file` and, when it passes the checks, makes its record the player's: saved in the save
  /// file and returned. Nothing changes when it does not.
  static Outcome importFrom(const std::filesystem::path& file, std::optional<GameData>& imported);
};

}  // namespace convoy
