#pragma once
// The program that draws water surfaces (materials with `water`): small waves that run over the
// surface with the game's time, shading its normal per pixel, the sky reflected more the flatter
// the surface is seen, the sun's glitter, and lighter, shallower water along the two edges of a
// surface across its width (the banks of a river drawn as one long plane, the quays of a basin).
// The surface stays flat: the waves are in its normals only.

#include <cstdint>

#include "platform/core/Color.h"
#include "platform/desktop/GlProgram.h"
#include "platform/render/Matrix4.h"
#include "platform/core/Vector3.h"

namespace engine {

struct RenderSettings;

class WaterSurface {
 public:
  WaterSurface();
  /// The waves move in steps of this game time, so that a still scene with water in view is drawn
  /// again at most this often and a paused one not at all.
  static int32_t step(double gameTime);
  /// The frame's uniforms: the view, the light, the sky and the fog.
  void begin(const Matrix4& viewProjection, const Vector3& eye, const Vector3& sunDirection, const Color& sunLight,
             const RenderSettings& settings, float fogEnd, float fogScale, int32_t step) const;
  /// Makes the program current for a mesh placed by `model`.
  void use(const Matrix4& model) const;
  const GlProgram& program() const { return program_; }

 private:
  GlProgram program_;
};

}  // namespace engine
