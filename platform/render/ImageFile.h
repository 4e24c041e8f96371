#pragma once
// What the engine needs to know about a picture file without decoding it: its size, read from
// the PNG header. Headless runs lay out the GUI with real texture sizes this way.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

class ImageFile {
 public:
  struct Size {
    uint32_t width = 0;
    uint32_t height = 0;
  };
  /// Width and height of a PNG file, or nothing when it is missing or not a PNG.
  static std::optional<Size> readSize(const std::filesystem::path& file);
};

}  // namespace engine
