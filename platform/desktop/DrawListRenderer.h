#pragma once
// Two-dimensional drawing through Dear ImGui's draw lists: ImGui only builds the triangles (and
// rasterises the font); we draw them with our own small OpenGL program. Owns the ImGui context
// and the DejaVu fonts at a few sizes, so that text of any size is drawn from a glyph image close
// to it and stays sharp.

#include <array>

#include "platform/desktop/GlProgram.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

class DrawListRenderer {
 public:
  DrawListRenderer();
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  /// Starts a picture of `width` x `height` pixels; draw into the list it returns.
  ImDrawList& begin(int width, int height);
  /// Draws the picture into the bound framebuffer (over what is there).
  void end();
  /// The font to draw text of `pixels` screen pixels with.
  ImFont* font(float pixels, bool bold) const;

 private:
  static constexpr std::array<float, 3> kSizes = {18.0f, 36.0f, 72.0f};
  ImGuiContext* context_ = nullptr;
  std::array<ImFont*, 3> regular_{};
  std::array<ImFont*, 3> bold_{};
  GlTexture fontTexture_;
  GlProgram program_;
  GlVertexArray vao_;
  GlBuffer vertices_;
  GlBuffer indices_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
