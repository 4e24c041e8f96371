#pragma once
// Draws the engine's effects (platform/render/Effects.h) into the scene's picture, after the
// scene and before the rain and the interface: soft round sprites facing the eye (smoke, dust,
// flame), streaks (sparks), discs lying flat (foam on the water, rain landing), tested against the
// scene's depth but writing none. Smoke and dust are blended farthest first, light (fire, sparks,
// flashes) is added after them. Rain landing on the ground is worked out here from the rain's own
// settings and the game time, round the camera, as the streaks are. The quality sets how much:
// low draws fewer particles and only what answers an event (no wheel dust, exhaust, downwash,
// wake or rain on the ground).

#include <vector>

#include "platform/core/RenderQuality.h"
#include "platform/desktop/GlHandle.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/render/Effects.h"

namespace engine {

class Engine;

class ParticleRenderer {
 public:
  explicit ParticleRenderer(RenderQuality quality);
  /// True when the effects would look different from the last time this was asked: some show,
  /// or showed, and the game's clock moved.
  bool changed(Engine& engine);
  /// Draws into the bound framebuffer with the view the scene was just drawn with.
  void render(Engine& engine, const SceneRenderer::View& view);

  /// The rain's splashes on the ground round `eye` at game time `now` into `out` (appended):
  /// `count` of them in every 30 m square, lasting a quarter of a second each, at height `ground`.
  static void rainSplashes(double now, const Vector3& eye, const Vector3& forward, int count, float ground,
                           std::vector<EffectParticle>& out);

 private:
  void gather(Engine& engine, const Vector3& eye, const Vector3& forward);

  RenderQuality quality_;
  GlProgram program_;
  GlVertexArray vao_;
  GlBuffer buffer_;
  std::vector<EffectParticle> particles_;
  std::vector<float> vertices_;
  bool showed_ = false;
  double time_ = -1.0;
};

}  // namespace engine
