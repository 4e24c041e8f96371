#pragma once
// Two-dimensional drawing through Dear ImGui's draw lists: ImGui only builds the triangles (and
// rasterises the font); we draw them with our own small OpenGL program. Owns the ImGui context
// and the DejaVu fonts at a few sizes, so that text of any size is drawn from a glyph image close
// to it and stays sharp.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/desktop/GlProgram.h"

struct ImDrawList;
struct ImFont;
struct ImFontAtlas;
struct ImGuiContext;

namespace engine {

/// The fonts' glyph image with its chain of smaller copies, made without OpenGL or an ImGui
/// context, so that the window can have it made on another thread while it opens.
struct FontAtlas {
  FontAtlas();
  ~FontAtlas();
  FontAtlas(FontAtlas&&) noexcept;
  FontAtlas& operator=(FontAtlas&&) noexcept;

  /// Rasterises the fonts (each font file read once) and halves the image down to one pixel.
  static FontAtlas bake();
  /// The next smaller copy of an 8-bit image: each pixel the rounded mean of the 2 x 2 it covers
  /// (the last row or column repeats where a side is odd).
  static std::vector<uint8_t> halve(const std::vector<uint8_t>& pixels, int width, int height);

  struct Level {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
  };
  std::unique_ptr<ImFontAtlas> atlas;
  std::array<ImFont*, 3> regular{};
  std::array<ImFont*, 3> bold{};
  std::vector<Level> levels;  // full size first
};

class DrawListRenderer {
 public:
  /// Bakes the fonts itself.
  DrawListRenderer();
  /// Uses fonts baked already (FontAtlas::bake).
  explicit DrawListRenderer(FontAtlas fonts);
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  /// Starts a picture of `width` x `height` pixels; draw into the list it returns.
  ImDrawList& begin(int width, int height);
  /// Draws the picture into the bound framebuffer (over what is there): finish() and draw().
  void end();
  /// Ends the picture without drawing it; a number that changes whenever the picture does.
  uint64_t finish();
  /// Draws the picture finished last into the bound framebuffer (over what is there).
  void draw();
  /// The font to draw text of `pixels` screen pixels with.
  ImFont* font(float pixels, bool bold) const;

 private:
  void pointAttributes(std::size_t firstVertex);

  FontAtlas fonts_;  // outlives the context, which only borrows it
  ImGuiContext* context_ = nullptr;
  GlTexture fontTexture_;
  GlProgram program_;
  GlProgram solid_;  // for what samples only the glyph image's white pixel
  GlVertexArray vao_;
  GlBuffer vertices_;
  GlBuffer indices_;
  std::size_t pointedAt_ = 0;  // the vertex the attributes start at
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
