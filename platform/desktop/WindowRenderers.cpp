/*
 * Splits a frame into working it out and drawing it: update() lays out the user interface and
 * reports what changed, and draw() then paints the layers over one another. A caller can compare
 * the reports and leave out a draw. The scene's renderer sets the quality that the effects'
 * renderer follows.
 */
#include "platform/desktop/WindowRenderers.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/PlayerOptions.h"
#include "platform/desktop/Gl.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiLayout.h"

namespace engine {

WindowRenderers::WindowRenderers(const std::filesystem::path& assetsDir, FontAtlas fonts, RenderQuality quality)
    : textures_(assetsDir),
      lists_(std::move(fonts)),
      ui_(lists_, textures_),
      scene_(std::make_unique<SceneRenderer>(textures_, quality)),
      particles_(std::make_unique<ParticleRenderer>(scene_->quality())) {}

// Both new renderers exist before either old one is replaced, so a throw from the second
// constructor leaves the old pair whole.
void WindowRenderers::setQuality(RenderQuality quality) {
  auto scene = std::make_unique<SceneRenderer>(textures_, quality);
  auto particles = std::make_unique<ParticleRenderer>(scene->quality());
  particles_ = std::move(particles);
  scene_ = std::move(scene);
}

WindowRenderers::Update WindowRenderers::update(Engine& engine, Vector2 size) {
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  Update made;
  made.scene = scene_->update(engine, w, h);
  made.rain = rain_.changed(engine);
  made.effects = particles_->changed(engine);
  UiLayout layout = UiLayout::compute(engine, size);
  // Set before build(), which lays out the text of this same frame.
  if (engine.hasPrefs()) ui_.setTextScale(PlayerOptions::textSizeIn(engine.prefs()));
  made.ui = ui_.build(layout, engine.gui().commands(), size);
  return made;
}

void WindowRenderers::draw(Engine& engine, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  scene_->draw(engine, width, height);
  // Needs the view that the scene's draw has just left behind, so the scene comes first.
  particles_->render(engine, scene_->lastView());
  rain_.render(engine, width, height);
  ui_.draw();
}

void WindowRenderers::prepare(Engine& engine, int width, int height) {
  // Drawn with nothing to draw into: the programs and buffers are made and the driver has seen
  // them once, so that the scene's first frame on show does not pay for it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  scene_->prepare(engine, width, height);
  rain_.render(engine, width, height);
  // Left on, the empty scissor box would swallow the drawing of later frames too.
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
