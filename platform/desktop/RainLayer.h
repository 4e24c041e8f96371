#pragma once
// Draws the active RainEffect components as streaks falling over the finished scene picture. The
// streaks are worked out in the vertex shader from their index and the game time, so a frame
// uploads nothing and costs one draw call per effect.

#include "platform/desktop/GlHandle.h"
#include "platform/desktop/GlProgram.h"

namespace engine {

class Engine;

class RainLayer {
 public:
  RainLayer();
  /// Draws over the bound framebuffer of `width` x `height` pixels.
  void render(Engine& engine, int width, int height);
  /// True when the rain would look different from the last time this was asked: it started,
  /// stopped, or falls on while the game's clock runs.
  bool changed(Engine& engine);

 private:
  bool falling_ = false;
  double time_ = 0;
  GlProgram program_;
  GlVertexArray emptyVao_;
};

}  // namespace engine
