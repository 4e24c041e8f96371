#pragma once
// Pictures under the assets folder as textures, each loaded once (PNG, decoded by stb_image) and
// mipmapped, so that sprites drawn small stay smooth. A file that cannot be loaded is logged once
// and gives texture 0.

#include <filesystem>
#include <map>
#include <string>

#include "platform/desktop/GlHandle.h"

namespace engine {

class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}
  GLuint get(const std::string& assetPath);
  void clear() { entries_.clear(); }

 private:
  std::filesystem::path assetsDir_;
  std::map<std::string, GlTexture, std::less<>> entries_;
};

}  // namespace engine
