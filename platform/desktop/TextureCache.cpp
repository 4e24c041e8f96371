/*
 * Decodes picture files into OpenGL textures and keeps them by asset path in two maps, one for
 * plain pictures and one for surfaces. Both lookups try their own map first and on a miss share
 * one loader, which can pass the pixels to a callback. Failed loads are stored too, so a bad path
 * is not tried again until the maps are cleared.
 */
#include "platform/desktop/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <stb_image.h>

#include "platform/core/AssetPath.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Blending two mipmap levels of four texels each doubles what a software rasteriser pays for
// the lookup on every pixel of the ground; one level, its nearest texel when minified, is cheap
// and, on a surface whose detail is noise around its average, looks much the same.
GLint surfaceFilter(bool smooth) { return smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST; }

}  // namespace

GlTexture TextureCache::load(const std::string& assetPath, GLint minFilter,
                             const std::function<void(unsigned char*, int, int)>& prepare) {
  GlTexture texture;
  int w = 0, h = 0, channels = 0;
  std::string file = AssetPath::resolve(assetsDir_, assetPath).string();
  // Asking for 4 channels gives RGBA whatever the file holds, which the upload and the surface
  // callback's stride of w * 4 rely on.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &w, &h, &channels, 4), stbi_image_free);
  if (!pixels) {
    Log::warning("texture " + assetPath + " cannot be loaded: " + stbi_failure_reason());
    return texture;
  }
  // Runs before the upload, so the texture and its mipmaps both come from the changed pixels.
  if (prepare) prepare(pixels.get(), w, h);
  texture = GlTexture(gl::genTexture());
  glBindTexture(GL_TEXTURE_2D, texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}

GLuint TextureCache::get(const std::string& assetPath) {
  if (auto it = entries_.find(assetPath); it != entries_.end()) return it->second.get();
  GlTexture texture = load(assetPath, GL_LINEAR_MIPMAP_LINEAR, nullptr);
  // Read before the move hands the texture to the map.
  GLuint name = texture.get();
  entries_.emplace(assetPath, std::move(texture));
  return name;
}

TextureCache::Surface TextureCache::surface(const std::string& assetPath, bool smooth) {
  if (auto it = surfaces_.find(assetPath); it != surfaces_.end()) {
    SurfaceEntry& e = it->second;
    // Both filters use the mipmaps made at load, so a new quality needs only this parameter, not a
    // reload.
    if (e.smooth != smooth && e.texture.get()) {  // the quality changed
      glBindTexture(GL_TEXTURE_2D, e.texture.get());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, surfaceFilter(smooth));
      e.smooth = smooth;
    }
    return {e.texture.get(), e.tint};
  }
  Color tint{1, 1, 1, 1};
  GlTexture texture = load(assetPath, surfaceFilter(smooth), [&tint](unsigned char* rgba, int w, int h) {
    std::size_t stride = static_cast<std::size_t>(w) * 4;
    std::vector<unsigned char> row(stride);
    // With h = 5, rows 0 and 4, then 1 and 3, change places and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
      unsigned char* a = rgba + stride * static_cast<std::size_t>(y);
      unsigned char* b = rgba + stride * static_cast<std::size_t>(h - 1 - y);
      std::memcpy(row.data(), a, stride);
      std::memcpy(a, b, stride);
      std::memcpy(b, row.data(), stride);
    }
    double sum[3] = {0, 0, 0};
    std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (std::size_t i = 0; i < n; ++i) {
      for (int c = 0; c < 3; ++c) sum[c] += rgba[i * 4 + c];
    }
    // A channel averaging 51 gives 255 / 51 = 5. The average is held at 1 or more, so a black
    // channel gives 255 instead of dividing by zero.
    auto inverse = [&](int c) { return static_cast<float>(255.0 * static_cast<double>(n) / std::max(sum[c], 1.0 * n)); };
    tint = {inverse(0), inverse(1), inverse(2), 1};
  });
  // The callback has run inside load by now, so the tint is final; after a failed load it is still
  // white.
  Surface out{texture.get(), tint};
  surfaces_.emplace(assetPath, SurfaceEntry{std::move(texture), tint, smooth});
  return out;
}

}  // namespace engine
