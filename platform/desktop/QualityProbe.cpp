/*
 * Times a small workload on the machine's own OpenGL driver and turns the result into a picture
 * quality. measure() builds a textured, lit program, draws it into an offscreen colour buffer of
 * the given size, and passes the median frame time to choose(). The viewport it sets and the
 * depth, blend and scissor tests it turns off stay that way when it returns.
 */
#include "platform/desktop/QualityProbe.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/desktop/GlHandle.h"
#include "platform/desktop/GlProgram.h"

namespace engine {
namespace {

constexpr int kLayers = 3;
// Odd, so that the sorted times have one middle entry, at kFrames / 2.
constexpr int kFrames = 5;

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3): one triangle that covers the whole view
// without any vertex buffer.
const char* kVertex = R"(out vec2 vUv;
uniform float uDepth;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vUv = p * 9.0;
  gl_Position = vec4(p, uDepth, 1.0);
}
)";

// What a lit, textured pixel of the medium quality does: a lookup, a normal made unit, diffuse
// light and a highlight, and fog by depth.
const char* kFragment = R"(in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  vec3 n = normalize(vec3(t.r - 0.5, 1.0, t.g - 0.5));
  float d = max(dot(n, normalize(vec3(0.3, 0.8, 0.2))), 0.0);
  float h = pow(max(dot(n, vec3(0.0, 1.0, 0.0)), 0.0), 16.0);
  float f = clamp((200.0 - 1.0 / gl_FragCoord.w) * 0.01, 0.0, 1.0);
  fragColor = vec4(mix(vec3(0.6), t.rgb * (0.3 + d) + h, f), 1.0);
}
)";

}  // namespace

RenderQuality QualityProbe::choose(double frameMs) {
  // Tested from the fastest limit up, limits included: 2.5 ms is High, 2.6 Medium, 12.1 Low.
  if (frameMs <= kHighMs) return RenderQuality::High;
  if (frameMs <= kMediumMs) return RenderQuality::Medium;
  return RenderQuality::Low;
}

QualityProbe::Result QualityProbe::measure(int width, int height) {
  // An attachment with no width or height would leave the framebuffer incomplete and nothing would
  // be drawn.
  width = std::max(width, 1);
  height = std::max(height, 1);
  GlProgram program(kVertex, kFragment);
  GlTexture texture(gl::genTexture());
  std::vector<uint8_t> pixels(64 * 64 * 4);
  // Bits 24 to 31 of the product scatter the bytes (0, 158, 60, ...), so neighbouring texels
  // differ.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
  glBindTexture(GL_TEXTURE_2D, texture.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GlRenderbuffer color(gl::genRenderbuffer());
  glBindRenderbuffer(GL_RENDERBUFFER, color.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  GlFramebuffer target(gl::genFramebuffer());
  glBindFramebuffer(GL_FRAMEBUFFER, target.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.get());
  GlVertexArray empty(gl::genVertexArray());
  glBindVertexArray(empty.get());
  glViewport(0, 0, width, height);
  // With no depth test all three layers shade every pixel; a leftover scissor box would shrink the
  // work being timed.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  program.use();
  glUniform1i(program.uniform("uTexture"), 0);
  GLint depthAt = program.uniform("uDepth");
  auto frame = [&] {
    for (int layer = 0; layer < kLayers; ++layer) {
      glUniform1f(depthAt, 0.2f * static_cast<float>(layer));
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // Waits until the drawing is done; otherwise the clock would mostly time the handing over of
    // commands.
    glFinish();
  };
  frame();  // the first draw builds the driver's code for the program: not timed
  std::array<double, kFrames> ms{};
  for (double& m : ms) {
    auto start = std::chrono::steady_clock::now();
    frame();
    m = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  // Sorted for the median, which one or two stalled frames cannot drag up: 2, 2, 3, 9, 30 gives 3.
  std::sort(ms.begin(), ms.end());
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  Result r;
  r.frameMs = ms[kFrames / 2];
  r.quality = choose(r.frameMs);
  return r;
}

}  // namespace engine
