#include "platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include <imgui.h>

#include "platform/desktop/CompactFill.h"
#include "platform/desktop/DrawListRenderer.h"
#include "platform/desktop/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/GuiCommand.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {

ImU32 toImColor(const Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

ImTextureID textureId(GLuint name) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(name)); }

/// Runs `draw`, which draws in a frame of its own, then carries its new vertices by `m`.
template <class F>
void drawTransformed(ImDrawList& list, const Affine2& m, F&& draw) {
  int first = list.VtxBuffer.Size;
  draw();
  if (m.isIdentity()) return;
  for (int i = first; i < list.VtxBuffer.Size; ++i) {
    ImVec2& p = list.VtxBuffer[i].pos;
    Vector2 q = m.apply({p.x, p.y});
    p = ImVec2(q.x, q.y);
  }
}

/// Runs `add`, which adds one convex fill to `list`, and has the fill made of compact triangles.
template <class F>
void fillCompact(ImDrawList& list, F&& add) {
  int vertices = list.VtxBuffer.Size, indices = list.IdxBuffer.Size;
  add();
  compactConvexFill(list, vertices, indices);
}

/// Screen pixels per frame unit of a transform (the mean of its two axis scales).
float uniformScale(const Affine2& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

struct TextLine {
  const char* begin;
  const char* end;
  float width;
};

/// `text` broken into lines at `area`'s width and its newlines, for a line height of `size`.
std::vector<TextLine> breakLines(ImFont* font, const std::string& text, const Rect& area, float size) {
  float scale = size / font->FontSize;
  std::vector<TextLine> lines;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  float wrap = std::max(area.width, size);
  while (p < end) {
    const char* stop = font->CalcWordWrapPositionA(scale, p, end, wrap);
    const char* newline = std::find(p, end, '\n');
    if (newline < stop) stop = newline;
    if (stop == p) stop = std::min(end, p + 1);  // one glyph wider than the area still goes
    const char* trimmed = stop;
    while (trimmed > p && (trimmed[-1] == ' ' || trimmed[-1] == '\n')) --trimmed;
    float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, p, trimmed).x;
    lines.push_back({p, trimmed, width});
    p = stop;
    while (p < end && *p == ' ') ++p;
    if (p < end && *p == '\n') ++p;
  }
  return lines;
}

float widest(const std::vector<TextLine>& lines) {
  float w = 0;
  for (const TextLine& l : lines) w = std::max(w, l.width);
  return w;
}

/// Writes `text` into `area` of the current frame: wrapped at its width, aligned, centred
/// vertically. `size` is the line height in frame units; `screenScale` turns it into pixels. The
/// player's text size (`textScale`) makes it larger as far as it still fits the area (or takes
/// no more room than at its design size) and a one-line label stays on one line, so that a
/// larger text never runs out of its button.
void drawText(ImDrawList& list, const DrawListRenderer& lists, const std::string& text, const Rect& area, float size,
              float screenScale, TextAlign align, bool bold, ImU32 colour, float textScale = 1.0f) {
  if (text.empty() || size <= 0) return;
  if ((colour & IM_COL32_A_MASK) == 0) return;
  ImFont* font = lists.font(size * screenScale, bold);
  std::vector<TextLine> lines = breakLines(font, text, area, size);
  if (textScale > 1.0f) {
    float roomX = std::max(area.width, widest(lines));
    float roomY = std::max(area.height, size * static_cast<float>(lines.size()));
    for (float s = textScale; s > 1.0f + 1e-3f; s -= 0.05f) {
      float larger = size * s;
      ImFont* f = lists.font(larger * screenScale, bold);
      std::vector<TextLine> tried = breakLines(f, text, area, larger);
      // A label of one line stays one line: a larger text that must break is not larger.
      bool oneLine = lines.size() > 1 || tried.size() == 1;
      if (oneLine && widest(tried) <= roomX + 0.5f && larger * static_cast<float>(tried.size()) <= roomY + 0.5f) {
        font = f;
        size = larger;
        lines = std::move(tried);
        break;
      }
    }
  }
  float y = area.y + (area.height - size * static_cast<float>(lines.size())) * 0.5f;
  // The glyphs are placed in the element's own frame and carried to the screen afterwards, so
  // the draw list's clip rectangle (the screen, in pixels) means nothing here: handed to ImGui's
  // AddText it would drop every glyph whose frame position lies beyond the screen's size, which
  // in a window smaller than the design screen is most of the interface. Clipping to the screen
  // happens when the lists are drawn.
  const ImVec4 noClip(-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX);
  for (const TextLine& line : lines) {
    float x = area.x;
    if (align == TextAlign::Center) x += (area.width - line.width) * 0.5f;
    else if (align == TextAlign::Right) x += area.width - line.width;
    font->RenderText(&list, size, ImVec2(x, y), colour, noClip, line.begin, line.end);
    y += size;
  }
}

void drawImage(ImDrawList& list, TextureCache& textures, const Image& image, const Rect& r, const Color& tint) {
  float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f || tint.a <= 0.0f) return;
  ImVec2 a(r.x, r.y), b(r.x + r.width * fill, r.yMax());
  GLuint tex = image.sprite.empty() ? 0 : textures.get(image.sprite.path);
  if (tex) {
    list.AddImage(textureId(tex), a, b, ImVec2(0, 0), ImVec2(fill, 1), toImColor(tint));
    return;
  }
  float rounding = std::min({image.cornerRadius, r.width * 0.5f, r.height * 0.5f, (b.x - a.x) * 0.5f});
  fillCompact(list, [&] { list.AddRectFilled(a, b, toImColor(tint), std::max(rounding, 0.0f)); });
}

void drawSlider(ImDrawList& list, const Slider& slider, const Rect& r) {
  float t = slider.normalizedValue();
  float cy = r.y + r.height * 0.5f;
  float track = std::max(r.height * 0.32f, 2.0f);
  Color dim = slider.interactable ? Color{1, 1, 1, 1} : Color{0.6f, 0.6f, 0.6f, 0.6f};
  fillCompact(list, [&] {
    list.AddRectFilled(ImVec2(r.x, cy - track * 0.5f), ImVec2(r.xMax(), cy + track * 0.5f),
                       toImColor(times(slider.trackColor, dim)), track * 0.5f);
  });
  float x = r.x + r.width * t;
  if (t > 0) {
    fillCompact(list, [&] {
      list.AddRectFilled(ImVec2(r.x, cy - track * 0.5f), ImVec2(x, cy + track * 0.5f),
                         toImColor(times(slider.fillColor, dim)), track * 0.5f);
    });
  }
  float radius = std::max(r.height * 0.5f, 3.0f);
  fillCompact(list, [&] { list.AddCircleFilled(ImVec2(x, cy), radius, toImColor(times(slider.handleColor, dim)), 24); });
  list.AddCircle(ImVec2(x, cy), radius, toImColor(times({0, 0, 0, 0.35f}, dim)), 24, std::max(radius * 0.12f, 1.0f));
}

}  // namespace

void UiRenderer::render(const UiLayout& layout, const std::vector<GuiCommand>& commands, Vector2 screen) {
  build(layout, commands, screen);
  lists_.draw();
}

void UiRenderer::draw() { lists_.draw(); }

uint64_t UiRenderer::build(const UiLayout& layout, const std::vector<GuiCommand>& commands, Vector2 screen) {
  ImDrawList& list = lists_.begin(static_cast<int>(screen.x), static_cast<int>(screen.y));
  for (const UiNode& n : layout.nodes()) {
    float s = uniformScale(n.toScreen);
    drawTransformed(list, n.toScreen, [&] {
      if (n.image) {
        Color tint = n.image->color;
        if (n.button) tint = times(tint, n.button->stateTint());
        drawImage(list, textures_, *n.image, n.rect, tint);
      }
      if (n.slider) drawSlider(list, *n.slider, n.rect);
      if (n.text) {
        drawText(list, lists_, n.text->text, n.rect, n.text->fontSize, s, n.text->alignment, n.text->bold,
                 toImColor(n.text->color), textScale_);
      }
    });
  }
  for (const GuiCommand& cmd : commands) {
    if (cmd.clip.empty()) continue;
    list.PushClipRect(ImVec2(cmd.clip.x, cmd.clip.y), ImVec2(cmd.clip.xMax(), cmd.clip.yMax()), false);
    const auto& c = cmd.corners;
    ImVec2 p[4] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}};
    switch (cmd.kind) {
      case GuiCommand::Kind::Rect: list.AddQuadFilled(p[0], p[1], p[2], p[3], toImColor(cmd.tint)); break;
      case GuiCommand::Kind::Texture:
        if (GLuint tex = textures_.get(cmd.texture.path)) {
          list.AddImageQuad(textureId(tex), p[0], p[1], p[2], p[3], ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1),
                            ImVec2(0, 1), toImColor(cmd.tint));
        }
        break;
      case GuiCommand::Kind::Text: {
        const Rect& r = cmd.rect;
        if (r.width <= 0 || r.height <= 0) break;
        // The map from the rectangle as given to its corners on screen.
        Vector2 ex = (c[1] - c[0]) / r.width, ey = (c[3] - c[0]) / r.height;
        Affine2 m{ex.x, ex.y, ey.x, ey.y, 0, 0};
        Vector2 o = c[0] - m.apply(r.min());
        m.tx = o.x, m.ty = o.y;
        drawTransformed(list, m, [&] {
          drawText(list, lists_, cmd.text, r, cmd.fontSize, uniformScale(m), cmd.alignment, false,
                   toImColor(cmd.tint), textScale_);
        });
        break;
      }
    }
    list.PopClipRect();
  }
  return lists_.finish();
}

void UiRenderer::renderPicture(GLuint texture, const Rect& area, Vector2 screen) {
  ImDrawList& list = lists_.begin(static_cast<int>(screen.x), static_cast<int>(screen.y));
  list.AddRectFilled(ImVec2(0, 0), ImVec2(screen.x, screen.y), IM_COL32(0, 0, 0, 255));
  list.AddImage(textureId(texture), ImVec2(area.x, area.y), ImVec2(area.xMax(), area.yMax()));
  lists_.end();
}

}  // namespace engine
