#pragma once
// Draws the user interface (the canvases' elements, laid out by UiLayout) and then the commands of
// the immediate-mode GUI, over the 3D picture. Every element is drawn in its own frame and its
// triangles are then carried to the screen by the element's transform, so that scaled and turned
// elements (text too) look right.

#include <cstdint>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/desktop/Gl.h"
#include "platform/ui/Rect.h"

namespace engine {

class DrawListRenderer;
class TextureCache;
class UiLayout;
struct GuiCommand;

class UiRenderer {
 public:
  UiRenderer(DrawListRenderer& lists, TextureCache& textures) : lists_(lists), textures_(textures) {}
  /// Draws `layout` and `commands` into the bound framebuffer of `screen` pixels.
  void render(const UiLayout& layout, const std::vector<GuiCommand>& commands, Vector2 screen);
  /// The player's text size: text is drawn up to this many times its size where it fits.
  void setTextScale(float scale) { textScale_ = scale; }
  /// Works out the same picture without drawing it (draw() draws it); a number that changes
  /// whenever the picture does.
  uint64_t build(const UiLayout& layout, const std::vector<GuiCommand>& commands, Vector2 screen);
  /// Draws the picture built last.
  void draw();
  /// Draws one picture into `area` over black (the video).
  void renderPicture(GLuint texture, const Rect& area, Vector2 screen);

 private:
  DrawListRenderer& lists_;
  TextureCache& textures_;
  float textScale_ = 1.0f;
};

}  // namespace engine
