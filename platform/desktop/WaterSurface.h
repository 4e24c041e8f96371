#pragma once
// The program that draws water surfaces (materials with `water`): small waves that run over the
// surface with the game's time, shading its normal per pixel, the sky reflected more the flatter
// the surface is seen, the sun's glitter, and lighter, shallower water along the two edges of a
// surface across its width (the banks of a river drawn as one long plane, the quays of a basin).
// The two longer trains of waves also lift and lower the surface itself, which is why the still
// batches cut a water surface's quads into cells (subdivide()).

#include <cstddef>
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/desktop/GlProgram.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshData.h"
#include "platform/core/Vector3.h"

namespace engine {

struct RenderSettings;

class WaterSurface {
 public:
  WaterSurface();
  /// The waves move in steps of this game time, so that a still scene with water in view is drawn
  /// again at most this often and a paused one not at all.
  static int32_t step(double gameTime);
  /// Cuts every quad of `mesh` (the two triangles a plane is made of) into cells of at most
  /// `cell` metres a side, so that the waves can move its corners; other triangles stay as
  /// they are, and past kMostWaveVertices new corners the rest of the quads do too.
  static void subdivide(MeshData& mesh, float cell);
  static constexpr std::size_t kMostWaveVertices = 60000;
  /// The side of those cells (m): the longer waves are about 14 m from crest to crest.
  static constexpr float kWaveCell = 5.0f;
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
