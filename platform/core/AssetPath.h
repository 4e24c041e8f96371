#pragma once
// Names that scene data and the scene list give for files of the assets folder ("audio/horn.wav",
// a scene name): each must stay inside that folder, whatever the data says.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AssetPath {
 public:
  AssetPath() = delete;

  /// Why `name` cannot name a file inside the assets folder, or "" when it can: it must be
  /// relative, without ".." parts and without NUL bytes.
  static std::string problem(std::string_view name);
  /// assetsDir / name, or an empty path when `name` has a problem.
  static std::filesystem::path resolve(const std::filesystem::path& assetsDir, std::string_view name);
};

}  // namespace engine
