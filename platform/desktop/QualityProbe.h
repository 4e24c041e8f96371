#pragma once
// The first start's guess at the picture a machine keeps up with: a few frames of a test
// picture, drawn out of sight at the window's size, timed, and a quality picked from how long
// they took. The test picture costs a software renderer about what a level's frame costs at the
// medium quality per pixel (a texture lookup, light per pixel, about three layers deep).

#include "platform/core/RenderQuality.h"

namespace engine {

class QualityProbe {
 public:
  struct Result {
    RenderQuality quality = RenderQuality::Medium;
    double frameMs = 0.0;  ///< the middle of the timed frames
  };
  /// Draws and times the test frames; needs a current OpenGL context. Leaves the default
  /// framebuffer bound and touches none of its pixels.
  static Result measure(int width, int height);
  /// The quality for a test frame of `frameMs`: high well inside a frame at 60 Hz, low where
  /// even the medium look would not keep 30.
  static RenderQuality choose(double frameMs);
  /// Test frames no longer than this pick high, no longer than kMediumMs medium, longer low.
  static constexpr double kHighMs = 2.5;
  static constexpr double kMediumMs = 12.0;
};

}  // namespace engine
