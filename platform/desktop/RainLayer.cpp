/*
 * Lays rain over the picture with streaks that exist only in the vertex shader, placed by vertex
 * index and game time. changed() remembers what it saw at its last call and tells whether a redraw
 * is due; render() neither reads nor updates that memory, so the two can be called independently.
 */
#include "platform/desktop/RainLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/RainEffect.h"

namespace engine {
namespace {

// Six vertices per streak (two triangles). Each streak has its own column, start height and speed
// from a hash of its index; it falls, wraps round at the bottom and comes in again at the top.
const char* kRainVertex = R"(uniform float uTime;
uniform float uSpeed;
uniform float uLength;
uniform float uSlant;
uniform vec2 uHalfWidth;
float hash(float n) { return fract(sin(n * 12.9898) * 43758.5453); }
void main() {
  int drop = gl_VertexID / 6;
  int corner = gl_VertexID % 6;
  float d = float(drop);
  float speed = uSpeed * (0.75 + 0.5 * hash(d + 0.7));
  float fall = fract(hash(d + 0.3) + uTime * speed * 0.5);
  float x = hash(d) * 2.4 - 1.2 + fall * uSlant * 2.0;
  float y = 1.1 - fall * 2.2;
  float len = uLength * 2.0 * (0.7 + 0.6 * hash(d + 1.9));
  bool top = corner == 0 || corner == 1 || corner == 3;
  bool right = corner == 1 || corner == 3 || corner == 4;
  vec2 p = vec2(x, y);
  if (top) p += vec2(-uSlant * len, len);
  p.x += right ? uHalfWidth.x : -uHalfWidth.x;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kRainFragment = R"(uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

}  // namespace

// The vertex array holds no attributes, but a core profile context draws nothing unless one is
// bound.
RainLayer::RainLayer() : program_(kRainVertex, kRainFragment), emptyVao_(gl::genVertexArray()) {}

// Each call replaces the remembered state, so a second call at the same game time returns false.
bool RainLayer::changed(Engine& engine) {
  bool falling = false;
  for (RainEffect* rain : engine.liveComponents<RainEffect>()) falling = falling || (rain->isActiveAndEnabled() && rain->drops > 0);
  double time = engine.time().time();
  // Passing time counts only while rain falls; a dry scene reports a change once, when the rain
  // stops.
  bool changed = falling != falling_ || (falling && time != time_);
  falling_ = falling;
  time_ = time;
  return changed;
}

void RainLayer::render(Engine& engine, int width, int height) {
  // Also keeps the division by width below from meeting zero.
  if (width <= 0 || height <= 0) return;
  bool begun = false;
  for (RainEffect* rain : engine.liveComponents<RainEffect>()) {
    if (!rain->isActiveAndEnabled() || rain->drops <= 0) continue;
    // Set up at the first effect that draws, so a dry scene leaves the GL state untouched.
    if (!begun) {
      begun = true;
      glDisable(GL_DEPTH_TEST);
      // The streaks' corners run clockwise, which culling with GL's default settings would drop.
      glDisable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      program_.use();
      glBindVertexArray(emptyVao_.get());
      // Wrapped to keep the shader's float time precise in long sessions.
      glUniform1f(program_.uniform("uTime"), static_cast<float>(std::fmod(engine.time().time(), 1000.0)));
    }
    glUniform1f(program_.uniform("uSpeed"), rain->speed);
    glUniform1f(program_.uniform("uLength"), rain->length);
    glUniform1f(program_.uniform("uSlant"), rain->slant);
    // Clip space is 2 units across, so width / pixels is half a streak: 2 pixels at 1000 wide
    // gives 0.002 to each side.
    glUniform2f(program_.uniform("uHalfWidth"), std::max(rain->width, 0.5f) / static_cast<float>(width), 0.0f);
    glUniform4f(program_.uniform("uColor"), rain->color.r, rain->color.g, rain->color.b, rain->color.a);
    // Six vertices a streak, matching the shader's division by 6; the cap holds one effect to
    // 120000 vertices.
    glDrawArrays(GL_TRIANGLES, 0, std::min(rain->drops, 20000) * 6);
  }
  // Depth testing and culling stay off after rain was drawn.
  if (begun) {
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }
}

}  // namespace engine
