#pragma once
// Writes RGBA pictures as PNG files (screenshots).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class PngFile {
 public:
  /// Writes `rgba` (rows top-down, 4 bytes a pixel) as an opaque PNG; false with `error` set
  /// when the file cannot be written.
  static bool write(const std::filesystem::path& file, int width, int height, std::vector<uint8_t> rgba,
                    std::string& error);
};

}  // namespace engine
