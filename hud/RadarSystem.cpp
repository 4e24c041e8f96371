/*
 * Places a square radar on the screen and paints blips for tagged objects around a player. The
 * authored sizes are scaled to the screen once at start; each update then anchors the square and
 * replaces an empty Player or a non-positive Scale. Drawing divides by Scale and measures from
 * Player, so layout has to come first. The drawing pass paints background, blips, compass and
 * sweep in that order; for each tag it drops objects out of range, converts the rest to pixels and
 * drops blips that would cross the rim.
 */
#include "hud/RadarSystem.h"

#include <algorithm>
#include <cmath>

#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Gui.h"

namespace convoy {

int32_t RadarSystem::rotationAngle = 0;

void RadarSystem::describe(engine::TypeBuilder<RadarSystem>& t) {
  using R = RadarSystem;
  t.field("inposition", &R::inposition).field("Size", &R::Size).field("Distance", &R::Distance);
  t.field("Navtexture", &R::Navtexture).field("EnemyTag", &R::EnemyTag).field("NavCompass", &R::NavCompass);
  t.field("radarRotate", &R::radarRotate).field("NavBG", &R::NavBG).field("PositionOffset", &R::PositionOffset);
  t.field("PositionAlignment", &R::PositionAlignment).field("Scale", &R::Scale);
  t.field("ScaleIndicator", &R::ScaleIndicator).field("MapRotation", &R::MapRotation).field("Player", &R::Player);
  t.field("Show", &R::Show).field("ColorMult", &R::ColorMult);
}

// Size and Scale change inversely, so the square still spans the same stretch of world: at width
// 1920, Size 400 becomes 800 and Scale 1 becomes 0.5, still 400 units. The factors multiply the
// fields in place, so a second call would compound them.
void RadarSystem::rescaleTo(float width, float height) {
  Size *= width / kDesignWidth;
  Scale *= kDesignWidth / width;
  PositionOffset = {PositionOffset.x * (width / kDesignWidth), PositionOffset.y * (height / kDesignHeight)};
}

bool RadarSystem::anchorFor(AlignmentOfRadar alignment, float width, float height, float size, engine::Vector2& anchor) {
  // The middle anchors take the integer half of the integer width.
  const float half = static_cast<float>(static_cast<int32_t>(width) / 2);
  switch (alignment) {
    case AlignmentOfRadar::None:
    case AlignmentOfRadar::LeftTop: anchor = {0, 0}; return true;
    case AlignmentOfRadar::RightTop: anchor = {width - size, 0}; return true;
    case AlignmentOfRadar::LeftBot: anchor = {0, height - size}; return true;
    case AlignmentOfRadar::RightBot: anchor = {width - size, height - size}; return true;
    case AlignmentOfRadar::MiddleTop: anchor = {half - size * 0.5f, size}; return true;
    case AlignmentOfRadar::MiddleBot: anchor = {half - size * 0.5f, height - size}; return true;
  }
  // The anchor is left unset here, so layout keeps the previous position.
  return false;
}

void RadarSystem::start() {
  const engine::Gui& gui = engine().gui();
  rescaleTo(gui.screenWidth(), gui.screenHeight());
}

void RadarSystem::update() { layout(); }

void RadarSystem::layout() {
  if (!Player) Player = &gameObject();
  if (!(Scale > 0.0f)) Scale = 1.0f;
  const engine::Gui& gui = engine().gui();
  engine::Vector2 anchor;
  if (anchorFor(PositionAlignment, gui.screenWidth(), gui.screenHeight(), Size, anchor)) {
    inposition = {anchor.x + PositionOffset.x, anchor.y + PositionOffset.y};
  }
}

engine::Vector2 RadarSystem::ConvertToNavPosition(const engine::Vector3& world) const {
  const engine::GameObject* player = Player.get();
  if (!player) return {0, 0};
  const engine::Vector3 p = player->transform().position();
  const float half = Size * Scale * 0.5f;
  // Player lands on the centre, and y is flipped so that larger z is higher. With Size 400, Scale
  // 2 and the square at (0, 0), half is 400; an object 100 units along x lands at (500 / 2, 400 /
  // 2) = (250, 200), 50 pixels right of centre.
  return {inposition.x + ((world.x - p.x) + half) / Scale, inposition.y + (half - (world.z - p.z)) / Scale};
}

bool RadarSystem::insideDisc(engine::Vector2 blip, float textureWidth) const {
  const engine::Vector2 c = centre();
  const float r = std::hypot(blip.x - c.x, blip.y - c.y);
  const float halfWidth = static_cast<float>(static_cast<int32_t>(textureWidth) / 2);
  return r + halfWidth < Size * 0.5f;
}

void RadarSystem::DrawNav(const std::vector<engine::GameObject*>& objects, const engine::AssetRef& texture) {
  const engine::GameObject* player = Player.get();
  if (!player) return;
  engine::Gui& gui = engine().gui();
  const engine::Vector2 size = gui.textureSize(texture);
  const engine::Vector3 p = player->transform().position();
  for (engine::GameObject* o : objects) {
    const engine::Vector3 at = o->transform().position();
    // Height counts in this distance. Dividing by Scale later cancels the factor, so Distance is
    // in effect a radius in pixels: 100 reaches halfway to the rim of a 400 pixel square.
    if ((at - p).length() > Distance * Scale) continue;
    const engine::Vector2 b = ConvertToNavPosition(at);
    if (!insideDisc(b, size.x)) continue;
    // Blips shrink when Scale exceeds 1, but a smaller Scale never enlarges them.
    const float s = std::max(Scale, 1.0f);
    const float w = ScaleIndicator * (size.x / s);
    const float h = ScaleIndicator * (size.y / s);
    gui.drawTexture({b.x - w * 0.5f, b.y - h * 0.5f, w, h}, texture);
  }
}

void RadarSystem::onGui() {
  if (!Show) return;
  // The radar is drawn over the canvases, so it would cover a panel or an advert card that is up:
  // it steps aside while one is, in whichever level sails.
  Gameplay_Script_Handler* controller = Gameplay_Script_Handler::gsh.get();
  if (controller && controller->panelUp()) return;
  engine::Gui& gui = engine().gui();
  gui.setColor(ColorMult);
  const engine::Vector2 c = centre();
  const float yaw = gameObject().transform().eulerAngles().y;
  if (MapRotation) gui.rotateAroundPivot(-yaw, c);
  if (!NavBG.empty()) gui.drawTexture({inposition.x, inposition.y, Size, Size}, NavBG);
  for (std::size_t i = 0; i < EnemyTag.size(); ++i) {
    engine().findAllWithTag(EnemyTag[i], found_);
    // Tags and pictures pair by index; at() throws if Navtexture is shorter than EnemyTag.
    DrawNav(found_, Navtexture.at(i));
  }
  // This turn is unconditional: with MapRotation off, no opposite turn precedes it.
  gui.rotateAroundPivot(yaw, c);
  const float w = gui.screenWidth();
  const float h = gui.screenHeight();
  if (!NavCompass.empty()) {
    const engine::Vector2 cs = gui.textureSize(NavCompass);
    const float cw = (w / kDesignWidth) * cs.x;
    const float ch = (h / kDesignHeight) * cs.y;
    gui.drawTexture({c.x - cw * 0.5f, c.y - ch * 0.5f, cw, ch}, NavCompass);
  }
  if (!radarRotate.empty()) {
    gui.beginGroup({0, 0, w, h});
    if (MapRotation) {
      // Advances one degree per drawing pass, not per second, and radars sharing it add up.
      rotationAngle += 1;
      gui.rotateAroundPivot(static_cast<float>(rotationAngle), c);
    }
    gui.drawTexture({inposition.x, inposition.y, Size, Size}, radarRotate);
    gui.endGroup();
  }
}

}  // namespace convoy
