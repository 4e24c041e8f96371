#pragma once
// Loads the desktop backend (the module convoy-desktop.so, beside the program or in
// ../lib/convoy, or ../lib/games/convoy as the Debian package lays it out) only when a window is wanted. SDL, OpenGL, FFmpeg and the libraries they bring
// along (well over a hundred) then cost nothing to a headless run, a scene check or --help.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WindowBackend.h"

namespace engine {

struct RuntimeOptions;

class WindowLibrary {
 public:
  /// The module's file name.
  static constexpr const char* kModuleName = "convoy-desktop.so";

  /// Where the module is looked for, in order, for the program at `program`.
  static std::vector<std::filesystem::path> searchPath(const std::filesystem::path& program);
  /// The module's window maker, or null with `error` saying why.
  struct Loaded {
    void (*make)(const RuntimeOptions&, std::unique_ptr<WindowBackend>&) = nullptr;
    std::string error;
  };
  /// Loads the module: a few dozen milliseconds of the dynamic loader's work, which may run on a
  /// thread of its own while the rest of the program starts.
  static Loaded load();
  /// Why no window can be opened here, or empty: with neither an X display nor a Wayland one
  /// named, and no SDL video driver asked for (SDL_VIDEODRIVER=offscreen draws without a
  /// display), SDL would fall back to drawing off screen, a window nobody sees that never ends.
  static std::string displayProblem();
  /// Makes the window of a loaded module; null, with `error` set, when it cannot.
  static std::unique_ptr<WindowBackend> open(const Loaded& loaded, const RuntimeOptions& options, std::string& error);
};

}  // namespace engine
