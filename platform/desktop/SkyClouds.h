#pragma once
// A layer of clouds high over the world, drawn into the sky dome: the dome's gradient with a
// tiling cloud picture laid on a plane above the camera, seen thinner toward the horizon and
// drifting with the game's time. The picture is made here, at start, from value noise: no file.
// A sky without clouds (`clouds` 0) keeps the plain dome and its cheaper program.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/GlHandle.h"
#include "platform/desktop/GlProgram.h"
#include "platform/render/Matrix4.h"

namespace engine {

class GpuMesh;
struct SkyMaterial;

class SkyClouds {
 public:
  /// `mipmapped` blends the picture's smaller copies toward the horizon (the high quality);
  /// without, each lookup reads one level and needs no level chosen, which costs a software
  /// rasteriser much less over a sky that fills a third of the screen.
  explicit SkyClouds(bool mipmapped = true);
  /// Where the drift has taken the layer at this game time, in steps of a quarter of the
  /// picture's pixel: the picture of the sky changes only when the step does, so a still scene
  /// is drawn again a few times a second at most, and a paused one not at all.
  static int32_t step(double gameTime);
  /// Draws the dome from `firstTriangle` with the sky's gradient and its clouds at `step`.
  void draw(const GpuMesh& dome, std::size_t firstTriangle, const Matrix4& rotationProjection, const SkyMaterial& sky,
            int32_t step) const;
  /// The dome's vertex shader, which the plain sky shares: its gradient at the dome's corners,
  /// and with `clouds` the direction each pixel looks in.
  static std::string domeVertex(bool clouds);
  /// The cloud picture, `size` x `size` densities from 0 to 255 that tile at its edges.
  static std::vector<uint8_t> density(int size);

 private:
  GlProgram program_;
  GlTexture texture_;
};

}  // namespace engine
