#pragma once
// What draws a window's frame, for the desktop's window and the web page's alike: the texture
// cache, Dear ImGui's draw lists and the user interface drawn with them, the scene, its effects
// and the rain over it. They are made in the order each needs the one before, while the window's OpenGL
// context is current, and go in the reverse order, before the context does.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/RenderQuality.h"
#include "platform/desktop/DrawListRenderer.h"
#include "platform/desktop/ParticleRenderer.h"
#include "platform/desktop/RainLayer.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/core/Vector2.h"

namespace engine {

class Engine;

class WindowRenderers {
 public:
  /// Throws when the context cannot make one of them (a program that does not compile).
  WindowRenderers(const std::filesystem::path& assetsDir, FontAtlas fonts, RenderQuality quality);
  WindowRenderers(const WindowRenderers&) = delete;
  WindowRenderers& operator=(const WindowRenderers&) = delete;

  /// What the frame worked out in update() says about the picture.
  struct Update {
    bool scene = false;     // the scene looks different from the last frame
    bool rain = false;      // and so does the rain
    bool effects = false;   // or the effects
    uint64_t ui = 0;        // UiRenderer::build's number for the user interface
  };
  /// Works the frame out for a drawable of `size` pixels without drawing it.
  Update update(Engine& engine, Vector2 size);
  /// Draws the frame update() worked out into the window's own framebuffer.
  void draw(Engine& engine, int width, int height);
  /// Readies a scene that has just come in (SceneRenderer::prepare), drawing nothing on show.
  void prepare(Engine& engine, int width, int height);

  /// Remakes the scene's and the effects' renderers for another picture quality; throws (and
  /// keeps the ones there are) when the context cannot make them.
  void setQuality(RenderQuality quality);

  SceneRenderer& scene() { return *scene_; }
  UiRenderer& ui() { return ui_; }

 private:
  // Declared in the order they are made; members go in the reverse.
  TextureCache textures_;
  DrawListRenderer lists_;
  UiRenderer ui_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ParticleRenderer> particles_;
  RainLayer rain_;
};

}  // namespace engine
