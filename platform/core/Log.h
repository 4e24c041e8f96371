#pragma once
// Diagnostic log: every line goes to stderr and, once a data folder is chosen, to convoy.log in it
// (rotated to convoy.log.1 at kFileLimitBytes). Lines are for people reading them; nothing in the
// game depends on what is logged.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  /// Size at which convoy.log becomes convoy.log.1 and a new one starts.
  static constexpr std::size_t kFileLimitBytes = 2 * 1024 * 1024;
  /// Lines a capture keeps: the newest ones, so that a long run does not grow with its log.
  static constexpr std::size_t kCapturedLines = 4000;

  static void info(std::string_view message) { write(LogLevel::Info, message); }
  static void warning(std::string_view message) { write(LogLevel::Warning, message); }
  static void error(std::string_view message) { write(LogLevel::Error, message); }
  static void write(LogLevel level, std::string_view message);

  /// Starts appending to this file (the data folder's convoy.log); an empty path stops it.
  /// `limitBytes` is where it is rotated (tests make it small).
  static void setFile(const std::filesystem::path& file, std::size_t limitBytes = kFileLimitBytes);
  /// Silences stderr (the file and the capture still get every line); used by tests.
  static void setQuiet(bool quiet);

  /// Keeps the newest kCapturedLines lines in memory from now on, so scripts and tests can read
  /// what was logged.
  static void startCapture();
  static std::vector<std::string> stopCapture();
  static const std::deque<std::string>& captured();
};

}  // namespace engine
