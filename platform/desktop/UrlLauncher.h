#pragma once
// Opens an address with the desktop's opener (xdg-open), started directly with the address as its
// only argument: no shell sees it, so nothing in it is ever run as a command.

#include <string>

namespace engine {

class UrlLauncher {
 public:
  /// `program` is looked up in PATH unless it contains a '/'.
  explicit UrlLauncher(std::string program = "xdg-open") : program_(std::move(program)) {}
  /// Starts the opener without waiting for it; false (and a log line) when the address is not
  /// acceptable or the program cannot be started.
  bool open(const std::string& url) const;
  /// An address with a scheme ("https:", "mailto:", ...), no control characters and no leading
  /// '-' that the opener could take for an option.
  static bool acceptable(const std::string& url);

 private:
  std::string program_;
};

}  // namespace engine
