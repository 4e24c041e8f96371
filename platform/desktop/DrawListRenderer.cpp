#include "platform/desktop/DrawListRenderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include <imgui.h>

#include "platform/core/Log.h"
#include "platform/desktop/FontFinder.h"

namespace engine {
namespace {

const char* kVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Panels, bars and shapes sample the glyph image's white pixel, which gives back their colour
// unchanged; a software rasteriser still pays for the lookup on every pixel, and they are most
// of the interface's pixels, so they are drawn by a program that skips it.
const char* kSolidFragment = R"(in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Latin with its accents, dashes and quotes, the euro, arrows, a few shapes, stars and ticks.
constexpr ImWchar kGlyphs[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC, 0x2190,
                               0x2193, 0x25A0, 0x25CF, 0x2605, 0x2606, 0x2713, 0x2717, 0};

// Carries the texture's name inside ImGui's id type, without pointing at anything; end casts it
// back the same way before binding.
ImTextureID textureId(GLuint name) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(name)); }

// Must stay in ascending order, since font takes the first size that is large enough, and must
// have as many entries as FontAtlas::regular and FontAtlas::bold.
constexpr std::array<float, 3> kFontSizes = {18.0f, 36.0f, 72.0f};

/// The whole file, or nothing when it cannot be read.
std::vector<char> readFile(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// These are defaulted here because ImFontAtlas is only declared in the header, and unique_ptr
// needs the complete type to delete it.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;

std::vector<uint8_t> FontAtlas::halve(const std::vector<uint8_t>& pixels, int width, int height) {
  // Rounds down but never below 1, as OpenGL expects of mipmap sizes: 5 x 1 gives 2 x 1.
  int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  std::vector<uint8_t> out(static_cast<std::size_t>(w) * h);
  // The clamp matters once a side has shrunk to 1: the second sample would lie outside the image,
  // so the only row or column is read twice.
  auto at = [&](int x, int y) {
    return static_cast<unsigned>(pixels[static_cast<std::size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)]);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Adding 2 before dividing by 4 rounds to nearest: 1, 2, 2, 2 sum to 7 and give 2, where
      // plain division would give 1. Four times 255 still gives 255.
      unsigned sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
      out[static_cast<std::size_t>(y) * w + x] = static_cast<uint8_t>((sum + 2) / 4);
    }
  }
  return out;
}

FontAtlas FontAtlas::bake() {
  FontAtlas out;
  out.atlas = std::make_unique<ImFontAtlas>();
  ImFontAtlas& atlas = *out.atlas;
  atlas.TexGlyphPadding = 2;  // room for the mipmaps
  // Each file is read once and lent to the atlas for all its sizes; the atlas keeps only the
  // glyph image, so the files' bytes go once it is made.
  std::string regularPath = FontFinder::find(false), boldPath = FontFinder::find(true);
  std::vector<char> regularFile = readFile(regularPath), boldFile = readFile(boldPath);
  bool haveFonts = !regularFile.empty() && !boldFile.empty();
  if (haveFonts) {
    Log::info("fonts: " + regularPath + ", " + boldPath);
  } else {
    Log::warning("fontconfig finds no sans-serif font (fonts-dejavu-core has one); text uses a small built-in font");
  }
  for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    config.FontDataOwnedByAtlas = false;
    if (haveFonts) {
      out.regular[i] = atlas.AddFontFromMemoryTTF(regularFile.data(), static_cast<int>(regularFile.size()),
                                                  kFontSizes[i], &config, kGlyphs);
      out.bold[i] = atlas.AddFontFromMemoryTTF(boldFile.data(), static_cast<int>(boldFile.size()), kFontSizes[i],
                                               &config, kGlyphs);
    } else {
      out.regular[i] = out.bold[i] = atlas.AddFontDefault();
    }
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
  out.levels.push_back({w, h, std::vector<uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h)});
  atlas.ClearTexData();
  atlas.ClearInputData();
  // The chain of smaller copies by a box filter: the same picture a driver's mipmap generation
  // gives, at a small part of the cost under a software renderer.
  while (w > 1 || h > 1) {
    std::vector<uint8_t> next = halve(out.levels.back().pixels, w, h);
    w = std::max(w / 2, 1), h = std::max(h / 2, 1);
    out.levels.push_back({w, h, std::move(next)});
  }
  return out;
}

DrawListRenderer::DrawListRenderer() : DrawListRenderer(FontAtlas::bake()) {}

DrawListRenderer::DrawListRenderer(FontAtlas fonts) : fonts_(std::move(fonts)), program_(kVertex, kFragment), solid_(kVertex, kSolidFragment) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext(fonts_.atlas.get());
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  fontTexture_ = GlTexture(gl::genTexture());
  glBindTexture(GL_TEXTURE_2D, fontTexture_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (std::size_t level = 0; level < fonts_.levels.size(); ++level) {
    const FontAtlas::Level& l = fonts_.levels[level];
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no texture swizzle: the glyphs go up white, their coverage as alpha.
    std::vector<uint8_t> rgba(l.pixels.size() * 4, 255);
    for (std::size_t i = 0; i < l.pixels.size(); ++i) rgba[i * 4 + 3] = l.pixels[i];
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, l.width, l.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
#else
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_R8, l.width, l.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 l.pixels.data());
#endif
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(std::max<std::size_t>(fonts_.levels.size(), 1) - 1));
  fonts_.levels.clear();
  // The glyph image is coverage only: white, with the coverage as alpha (one channel at a time:
  // OpenGL ES has no four-channel swizzle).
#ifndef __EMSCRIPTEN__
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  io.Fonts->SetTexID(textureId(fontTexture_.get()));

  vao_ = GlVertexArray(gl::genVertexArray());
  vertices_ = GlBuffer(gl::genBuffer());
  indices_ = GlBuffer(gl::genBuffer());
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  pointAttributes(0);
  glBindVertexArray(0);
}

// The body runs before the members are destroyed, so the atlas still exists while the context that
// borrows it goes.
DrawListRenderer::~DrawListRenderer() { ImGui::DestroyContext(context_); }

// A command's vertex offset is applied by pointing the attributes that far into the buffer: the
// base-vertex draw call is not in OpenGL ES 3.0 nor in WebGL 2.
void DrawListRenderer::pointAttributes(std::size_t firstVertex) {
  constexpr GLsizei stride = sizeof(ImDrawVert);
  auto at = [&](std::size_t member) { return reinterpret_cast<const void*>(firstVertex * stride + member); };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
  pointedAt_ = firstVertex;
}

// Takes the smallest font of at least 90% of the wanted size, so glyphs are mostly shrunk and
// hardly enlarged: 19 gives the 18 font, 30 gives the 36 one. Beyond that range, as for 100, the
// largest is returned.
ImFont* DrawListRenderer::font(float pixels, bool bold) const {
  const auto& fonts = bold ? fonts_.bold : fonts_.regular;
  for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
    if (kFontSizes[i] >= pixels * 0.9f) return fonts[i];
  }
  return fonts.back();
}

ImDrawList& DrawListRenderer::begin(int width, int height) {
  // ImGui's current context is global, so begin and end each select their own in case another was
  // chosen in between.
  ImGui::SetCurrentContext(context_);
  width_ = width;
  height_ = height;
  ImGuiIO& io = ImGui::GetIO();
  // ImGui gets at least 1 x 1, while width_ and height_ keep the real values, by which end
  // recognises an empty picture.
  io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  return *ImGui::GetBackgroundDrawList();
}

void DrawListRenderer::end() {
  finish();
  draw();
}

uint64_t DrawListRenderer::finish() {
  ImGui::SetCurrentContext(context_);
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  // FNV-1a, eight bytes at a step, over everything the drawing reads: two pictures with the same
  // number are the same.
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](const void* bytes, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, p + i, 8);
      h = (h ^ word) * 1099511628211ull;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  add(&width_, sizeof width_);
  add(&height_, sizeof height_);
  for (int n = 0; data && n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    add(list->VtxBuffer.Data, static_cast<std::size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
    add(list->IdxBuffer.Data, static_cast<std::size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      ImTextureID texture = cmd.GetTexID();
      add(&cmd.ClipRect, sizeof cmd.ClipRect);
      add(&texture, sizeof texture);
      add(&cmd.ElemCount, sizeof cmd.ElemCount);
      add(&cmd.IdxOffset, sizeof cmd.IdxOffset);
      add(&cmd.VtxOffset, sizeof cmd.VtxOffset);
    }
  }
  return h;
}

void DrawListRenderer::draw() {
  ImGui::SetCurrentContext(context_);
  ImDrawData* data = ImGui::GetDrawData();
  if (!data || data->CmdListsCount == 0 || width_ <= 0 || height_ <= 0) return;

  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  for (const GlProgram* p : {&solid_, &program_}) {
    p->use();
    glUniform2f(p->uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  }
  glUniform1i(program_.uniform("uTexture"), 0);
  const GlProgram* current = &program_;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  const ImTextureID glyphs = fonts_.atlas->TexID;
  const ImVec2 white = fonts_.atlas->TexUvWhitePixel;
  constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      float x0 = std::max(cmd.ClipRect.x, 0.0f), y0 = std::max(cmd.ClipRect.y, 0.0f);
      float x1 = std::min(cmd.ClipRect.z, static_cast<float>(width_));
      float y1 = std::min(cmd.ClipRect.w, static_cast<float>(height_));
      if (x1 <= x0 || y1 <= y0) continue;
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(height_ - y1), static_cast<GLsizei>(x1 - x0),
                static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // The command's triangles in runs, each run all solid or all sampling, drawn in their order
      // so that what is blended over what stays the same.
      auto draw = [&](const GlProgram& program, unsigned first, unsigned count) {
        if (count == 0) return;
        if (current != &program) program.use();
        current = &program;
        if (cmd.VtxOffset != pointedAt_) pointAttributes(cmd.VtxOffset);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), kIndexType,
                       reinterpret_cast<const void*>((cmd.IdxOffset + first) * sizeof(ImDrawIdx)));
      };
      if (cmd.GetTexID() != glyphs) {
        draw(program_, 0, cmd.ElemCount);
        continue;
      }
      auto solid = [&](unsigned triangle) {
        for (unsigned k = 0; k < 3; ++k) {
          const ImDrawVert& v = list->VtxBuffer[cmd.VtxOffset + list->IdxBuffer[cmd.IdxOffset + triangle * 3 + k]];
          if (v.uv.x != white.x || v.uv.y != white.y) return false;
        }
        return true;
      };
      unsigned triangles = cmd.ElemCount / 3, start = 0;
      bool runSolid = triangles > 0 && solid(0);
      for (unsigned t = 1; t <= triangles; ++t) {
        bool s = t < triangles && solid(t);
        if (t < triangles && s == runSolid) continue;
        draw(runSolid ? solid_ : program_, start * 3, (t - start) * 3);
        start = t;
        runSolid = s;
      }
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
