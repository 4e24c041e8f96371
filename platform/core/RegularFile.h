#pragma once
// Opening the files the game keeps (save, preferences, logs, scenes, scripts) so that what stands
// at their name cannot hang or exhaust it: a FIFO, a device or a folder is refused without waiting
// for a writer, a file far larger than any the game writes is refused before it is read, and every
// descriptor is closed on exec so no child process (the address opener) inherits it.

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/UniqueFd.h"

namespace engine {

/// Bounded, non-blocking access to regular files. All functions are static.
class RegularFile {
 public:
  RegularFile() = delete;

  enum class Status {
    Read,         ///< bytes holds the whole file
    Missing,      ///< nothing at that name
    NotRegular,   ///< a folder, FIFO, socket or device stands there
    TooLarge,     ///< larger than the caller's limit; nothing was read
    Link,         ///< a symbolic link stands there, and the caller asked not to follow one
    Unreadable,   ///< permission denied, an I/O error...: the file may be fine, we cannot tell
  };

  struct Contents {
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  ///< what went wrong, for the log; empty when read
    bool read() const { return status == Status::Read; }
  };

  /// Whether a symbolic link at the file's own name is followed. Files of the data folder are
  /// only ever the game's own: a link there was planted, and following it would write (or read)
  /// wherever it points. Assets, scripts and recordings may well be links.
  enum class Links { Follow, Refuse };

  /// The whole content of file if it is a regular file of at most maxBytes.
  static Contents read(const std::filesystem::path& file, std::size_t maxBytes, Links links = Links::Follow);

  /// Opens a file of the data folder for appending (creating it with mode 0644), refusing
  /// anything but a regular file, a symbolic link included. Returns no descriptor with a message
  /// in *error when it cannot.
  static UniqueFd openForAppend(const std::filesystem::path& file, std::string* error);
  /// Whether a symbolic link stands at the file's name (not following it).
  static bool isLink(const std::filesystem::path& file);

  /// Whether the process may go on past a file-size limit (RLIMIT_FSIZE): with the signal ignored
  /// a write beyond the limit fails with EFBIG, which every writer handles as a failed write,
  /// instead of killing the game. Called once at start.
  static void ignoreFileSizeSignal();
};

}  // namespace engine
