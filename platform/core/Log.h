#pragma once
// Diagnostic log: every line goes to stderr and, once a data folder is chosen, to convoy.log in it.
// Lines are for people reading them; nothing in the game depends on what is logged.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void info(std::string_view message) { write(LogLevel::Info, message); }
  static void warning(std::string_view message) { write(LogLevel::Warning, message); }
  static void error(std::string_view message) { write(LogLevel::Error, message); }
  static void write(LogLevel level, std::string_view message);

  /// Starts appending to this file (the data folder's convoy.log); an empty path stops it.
  static void setFile(const std::filesystem::path& file);
  /// Silences stderr (the file and the capture still get every line); used by tests.
  static void setQuiet(bool quiet);

  /// Keeps every line in memory from now on, so tests can read what was logged.
  static void startCapture();
  static std::vector<std::string> stopCapture();
  static const std::vector<std::string>& captured();
};

}  // namespace engine
