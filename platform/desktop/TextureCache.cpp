/*
 * Decodes a picture on its first request and answers later ones from entries_, which owns the
 * textures: a returned name holds until clear() or the cache's end.
 */
#include "platform/desktop/TextureCache.h"

#include <memory>

#include <stb_image.h>

#include "platform/core/AssetPath.h"
#include "platform/core/Log.h"

namespace engine {

GLuint TextureCache::get(const std::string& assetPath) {
  if (auto it = entries_.find(assetPath); it != entries_.end()) return it->second.get();
  GlTexture texture;
  int w = 0, h = 0, channels = 0;
  std::string file = AssetPath::resolve(assetsDir_, assetPath).string();
  // The 4 asks for RGBA whatever the file holds, to match the upload below.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &w, &h, &channels, 4), stbi_image_free);
  if (!pixels) {
    Log::warning("texture " + assetPath + " cannot be loaded: " + stbi_failure_reason());
  } else {
    texture = GlTexture(gl::genTexture());
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  GLuint name = texture.get();
  // A failed load is stored too, as an empty handle, so the file is not tried again until clear().
  entries_.emplace(assetPath, std::move(texture));
  return name;
}

}  // namespace engine
