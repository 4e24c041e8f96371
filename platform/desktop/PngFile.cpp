#include "platform/desktop/PngFile.h"

#include <stb_image_write.h>

namespace engine {

bool PngFile::write(const std::filesystem::path& file, int width, int height, std::vector<uint8_t> rgba,
                    std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    error = "no picture to write";
    return false;
  }
  // What is on screen is opaque, whatever blending left in the alpha channel.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine
