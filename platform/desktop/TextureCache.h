#pragma once
// Pictures under the assets folder as textures, each loaded once (PNG, decoded by stb_image) and
// mipmapped, so that sprites drawn small stay smooth. A file that cannot be loaded is logged once
// and gives texture 0. A surface (the detail of a material) is kept with its rows bottom up, so
// that its picture stands upright on a wall, and with what undoes its average colour.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Color.h"
#include "platform/desktop/GlHandle.h"

namespace engine {

class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}
  GLuint get(const std::string& assetPath);
  struct Surface {
    GLuint texture = 0;
    Color tint{1, 1, 1, 1};  ///< One over the picture's average, channel by channel.
  };
  /// The surface at `assetPath`, blended between mipmap levels when `smooth`.
  Surface surface(const std::string& assetPath, bool smooth);
  void clear() {
    entries_.clear();
    surfaces_.clear();
  }

 private:
  struct SurfaceEntry {
    GlTexture texture;
    Color tint;
    bool smooth = false;
  };
  /// Loads a picture into a new mipmapped texture (none when it cannot be loaded); `prepare`
  /// may change its RGBA rows first.
  GlTexture load(const std::string& assetPath, GLint minFilter,
                 const std::function<void(unsigned char*, int, int)>& prepare);

  std::filesystem::path assetsDir_;
  std::map<std::string, GlTexture, std::less<>> entries_;
  std::map<std::string, SurfaceEntry, std::less<>> surfaces_;
};

}  // namespace engine
