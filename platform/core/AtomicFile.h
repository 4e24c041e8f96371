#pragma once
// Whole-file writes that a crash or power cut cannot leave half done, and a way to put a damaged
// file out of the way without losing it. Shared by everything that keeps state on disk.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// File helpers for state that must survive crashes. All functions are static.
class AtomicFile {
 public:
  AtomicFile() = delete;

  /// Replaces file with bytes: writes a new temporary file in the same folder, syncs it, renames
  /// it over file and syncs the folder. Returns false with a message in *error (if given) when any
  /// step fails; the temporary file is removed and, unless only the final folder sync failed, the
  /// old file is untouched. A new file gets mode 0644, a replaced one keeps its mode.
  static bool writeAtomically(const std::filesystem::path& file, std::string_view bytes,
                              std::string* error);

  /// The whole content of file, or nullopt with a message in *error (if given).
  static std::optional<std::string> readAll(const std::filesystem::path& file,
                                            std::string* error);

  /// How many kept-aside copies of one file stay: a file that keeps going bad (a disk failing, a
  /// link planted at every start) must not fill the folder with them.
  static constexpr std::size_t kKeptAside = 5;

  /// Renames a damaged file to a name beside it that is not taken yet
  /// (NAME.damaged-YYYYMMDD-HHMMSS, then -2, -3, ... within the same second), so a fresh file can
  /// take its place and the old bytes stay around for whoever wants to look. Never replaces an
  /// existing file. Returns the new path, or an empty path with a message in *error. Then only the
  /// newest kKeptAside copies of the file are kept; *removed (if given) says which went, for the
  /// caller's log ("" when none did).
  static std::filesystem::path keepAside(const std::filesystem::path& file,
                                         std::string* error = nullptr,
                                         std::string* removed = nullptr);

  /// Like keepAside, but leaves file where it is and writes bytes (normally its content) to the
  /// new name; for files that are still partly usable and will be rewritten from what was good.
  static std::filesystem::path keepCopyAside(const std::filesystem::path& file,
                                             std::string_view bytes,
                                             std::string* error = nullptr,
                                             std::string* removed = nullptr);

  /// Removes all but the newest `keep` kept-aside copies of file (oldest first by the date and
  /// number in their names); returns the ones removed.
  static std::vector<std::filesystem::path> removeOldCopies(const std::filesystem::path& file,
                                                            std::size_t keep = kKeptAside);

  /// Removes temporary files that an interrupted writeAtomically(file, ...) left behind. Only
  /// call it while nothing else is writing file.
  static void removeLeftoverTemps(const std::filesystem::path& file);
};

}  // namespace engine
