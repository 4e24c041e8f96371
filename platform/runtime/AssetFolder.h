#pragma once
// Where the game's assets are, found from where the program itself lies, so that an installed
// game runs from any working directory and a build tree finds the source tree's assets without
// any path compiled in.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

/// The program's own file (/proc/self/exe), or `argv0` made absolute when that cannot be read.
std::filesystem::path executablePath(const char* argv0);

/// The assets folder for the program at `executable`: `installedRelative` taken from the
/// program's folder (an installed game: "../share/convoy/assets"), else the first `assets`
/// folder holding scenes/build.json in the program's folder or one of the four above it (a
/// build tree such as build/release). Empty when there is none.
std::optional<std::filesystem::path> findAssetsFolder(const std::filesystem::path& executable,
                                                      std::string_view installedRelative);

}  // namespace engine
