/*
 * Names are judged by their text alone, without touching the disk; resolve joins a name to the
 * folder only when problem finds nothing against it.
 */
#include "platform/core/AssetPath.h"

namespace engine {

std::string AssetPath::problem(std::string_view name) {
  if (name.empty()) return "an empty name";
  if (name.find('\0') != std::string_view::npos) return "a name with a NUL byte";
  std::filesystem::path path{std::string(name)};
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
    return "an absolute path: names are relative to the assets folder";
  }
  // Whole parts are compared, so "a..b.wav" passes while "a/../b.wav" is refused.
  for (const auto& part : path) {
    if (part == "..") return "a path through \"..\": names stay inside the assets folder";
  }
  return "";
}

std::filesystem::path AssetPath::resolve(const std::filesystem::path& assetsDir, std::string_view name) {
  if (!problem(name).empty()) return {};
  return assetsDir / std::filesystem::path(std::string(name));
}

}  // namespace engine
