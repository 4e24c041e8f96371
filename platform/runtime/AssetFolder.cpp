/*
 * Finds the program's own file and, starting from its folder, the assets: the installed place is
 * tried first, then a walk upward. A folder counts only when it holds the scene list, and a file
 * system error while looking for that list reads as "not there" instead of throwing.
 */
#include "platform/runtime/AssetFolder.h"

#include <system_error>

namespace engine {
namespace {

bool holdsScenes(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / "scenes" / "build.json", ec);
}

}  // namespace

std::filesystem::path executablePath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  std::filesystem::path given = argv0 ? argv0 : "";
  return std::filesystem::absolute(given, ec);
}

std::optional<std::filesystem::path> findAssetsFolder(const std::filesystem::path& executable,
                                                      std::string_view installedRelative) {
  std::filesystem::path folder = executable.parent_path();
  if (!installedRelative.empty()) {
    std::filesystem::path installed = (folder / installedRelative).lexically_normal();
    if (holdsScenes(installed)) return installed;
  }
  std::filesystem::path up = folder;
  for (int level = 0; level < 5 && !up.empty(); ++level) {
    if (holdsScenes(up / "assets")) return (up / "assets").lexically_normal();
    // The root is its own parent, so going on would test the same folder again.
    if (up == up.parent_path()) break;
    up = up.parent_path();
  }
  return std::nullopt;
}

}  // namespace engine
