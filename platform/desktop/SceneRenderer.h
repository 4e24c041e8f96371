#pragma once
// Draws the 3D scene as the active camera sees it: meshes lit by the sun (Lambert) and the
// ambient light (flat or from sky, horizon and ground), with linear fog, then the sky where
// nothing was drawn, then what is see-through. At the low quality lighting is worked out per
// vertex, which is what keeps a software renderer fast at any window size; medium and high
// light every pixel, put a highlight on what moves and on what is see-through (vehicles, glass,
// water) and tint the sun by the sky it shines from; high first draws the sun's shadow map (the
// shadow pass) of what stands near the camera.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/RenderQuality.h"

#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GpuMesh.h"
#include "platform/desktop/SceneBatches.h"
#include "platform/desktop/ShadowMap.h"
#include "platform/desktop/SkyClouds.h"
#include "platform/desktop/WaterSurface.h"

namespace engine {

class Engine;
class TextureCache;

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures, RenderQuality quality = RenderQuality::Low);
  /// Draws into the bound framebuffer of `width` x `height` pixels: update() and draw().
  void render(Engine& engine, int width, int height);
  /// Takes in the scene as it stands now; true when its picture may differ from the one of the
  /// last update (something drawn moved, came, went or changed, the view or the light changed,
  /// the camera shakes).
  bool update(Engine& engine, int width, int height);
  /// Draws the scene as the last update() took it in.
  void draw(Engine& engine, int width, int height) { draw(engine, width, height, false); }
  /// Gets a scene that has just come in ready, behind the frame that loaded it: builds its
  /// renderers' meshes, loads their textures and draws it once inside the scissor box the caller
  /// set (an empty one: no pixel changes), so that a software renderer compiles its shader
  /// variants for these draws now instead of in the first frame that shows the scene.
  void prepare(Engine& engine, int width, int height);
  /// Shakes the camera for a moment (the desktop's vibration).
  void shake();
  const SceneBatches::Stats& stats() const { return batches_.stats(); }
  RenderQuality quality() const { return quality_; }

  /// The view the last picture was drawn with (the shake included), for what is drawn over it.
  struct View {
    bool drawn = false;  ///< False when there was no camera.
    Matrix4 viewProjection;
    Vector3 eye, right, up, forward;
    float fogEnd = 2e9f, fogScale = 0.0f;  ///< As the lit programs take them.
    Color fogColor;
  };
  const View& lastView() const { return lastView_; }

 private:
  /// The drawing of render(); `hidden` keeps the caller's scissor box and clears nothing.
  void draw(Engine& engine, int width, int height, bool hidden);

  /// The lit programs of one quality: matte opaque, glossy opaque, see-through, textured matte
  /// (the still world) and textured glossy (what is drawn on its own).
  struct LitPrograms {
    GlProgram plain, gloss, seeThrough, textured, texturedGloss;
  };

  TextureCache& textures_;
  RenderQuality quality_;
  GlProgram plain_;
  GlProgram plainSeeThrough_;
  GlProgram textured_;
  GlProgram texturedSeeThrough_;
  std::optional<LitPrograms> perPixel_;  // medium and high
  std::optional<GlProgram> shadowDepth_;  // high
  std::optional<ShadowMap> shadowMap_;
  GlProgram skyDome_;
  GlProgram skyTexture_;
  GpuMesh dome_;
  SkyClouds clouds_;
  int32_t cloudStep_ = 0;  // where the cloud layer drifted to at the last update()
  WaterSurface water_;
  int32_t waterStep_ = 0;   // where the waves were at the last update()
  bool drewWater_ = false;  // the last picture showed water: its waves count as a change
  GlVertexArray emptyVao_;
  SceneBatches batches_;
  float shakeLeft_ = 0.0f;
  View lastView_;
  // What the view and the light were at the last update(), to tell a still picture.
  std::vector<float> view_;
  std::vector<const void*> viewParts_;
  std::string skyPicture_;
};

}  // namespace engine
