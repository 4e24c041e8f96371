/*
 * Finds the desktop window module on disk, resolves its entry function and calls that to make the
 * window. `load` carries either the function or an error in `Loaded`, and `open` passes that error
 * on, so a caller can check for failure once, after `open`. `displayProblem` is a separate check
 * that neither of them makes.
 */
#include "platform/runtime/WindowLibrary.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/core/ModuleFile.h"
#include "platform/runtime/RuntimeOptions.h"

namespace engine {
namespace {

using MakeWindow = void (*)(const RuntimeOptions&, std::unique_ptr<WindowBackend>&);

std::filesystem::path thisProgram() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : p;
}

}  // namespace

std::vector<std::filesystem::path> WindowLibrary::searchPath(const std::filesystem::path& program) {
  // For /usr/games/demo, `dir` is /usr/games and its parent /usr, so the last entry becomes
  // /usr/lib/games/convoy/convoy-desktop.so.
  std::filesystem::path dir = program.parent_path();
  // Installed in a prefix: bin/ and lib/convoy/; in the Debian package, as games are laid out
  // there: games/ and lib/games/convoy/.
  return {dir / kModuleName, dir.parent_path() / "lib" / "convoy" / kModuleName,
          dir.parent_path() / "lib" / "games" / "convoy" / kModuleName};
}

std::string WindowLibrary::displayProblem() {
  auto named = [](const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as not set.
    return value && *value;
  };
  if (named("SDL_VIDEODRIVER") || named("DISPLAY") || named("WAYLAND_DISPLAY")) return {};
  return "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

WindowLibrary::Loaded WindowLibrary::load() {
  Loaded out;
  std::string tried;
  for (const auto& file : searchPath(thisProgram())) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      tried += (tried.empty() ? "" : ", ") + file.string();
      continue;
    }
    // The first file that exists settles the search: if it fails to open, later places are not
    // tried.
    out.make = reinterpret_cast<MakeWindow>(openModuleEntry(file, "convoyMakeDesktopWindow", "window backend", out.error));
    return out;
  }
  out.error = "the window backend " + std::string(kModuleName) + " is missing (looked for " + tried + ")";
  return out;
}

std::unique_ptr<WindowBackend> WindowLibrary::open(const Loaded& loaded, const RuntimeOptions& options,
                                                   std::string& error) {
  // A failed `load` may be passed straight in; its message becomes the caller's.
  if (!loaded.make) {
    error = loaded.error;
    return nullptr;
  }
  std::unique_ptr<WindowBackend> window;
  loaded.make(options, window);
  if (!window) error = "the window backend made no window";
  return window;
}

}  // namespace engine
