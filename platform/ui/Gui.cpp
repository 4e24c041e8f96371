/*
 * Records drawing calls as a list of GuiCommands. Each command takes its corners, clip and tint
 * from the state at the time of the call, so later changes of state leave it as it is. Groups and
 * saved transforms sit on separate stacks, and resetState() empties both, so a group or rotation
 * left open does not outlast it.
 */
#include "platform/ui/Gui.h"

#include "platform/core/AssetPath.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"

namespace engine {
namespace {
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

Gui::Gui(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

void Gui::setScreenSize(float width, float height) {
  width_ = width;
  height_ = height;
}

void Gui::rotateAroundPivot(float degrees, Vector2 pivot) {
  // The matrix is applied to points that already include the group offset, so the pivot needs the
  // offset too. Multiplying on the left makes the turn act after the current transform.
  matrix_ = Affine2::rotationAbout(degrees, pivot + offset()) * matrix_;
}

void Gui::pushRotation(float degrees, Vector2 pivot) {
  saved_.push_back(matrix_);
  rotateAroundPivot(degrees, pivot);
}

void Gui::popRotation() {
  if (saved_.empty()) {
    Log::warning("gui: popRotation without pushRotation");
    return;
  }
  matrix_ = saved_.back();
  saved_.pop_back();
}

void Gui::beginGroup(const Rect& area) {
  // Offsets are stored as absolute sums: a group at (10, 10) inside one at (100, 50) gets (110,
  // 60).
  Vector2 o = offset() + area.min();
  Rect onScreen = matrix_.bounds({o.x, o.y, area.width, area.height});
  // Intersecting with the enclosing clip means a nested group can narrow the visible area but not
  // widen it. A turned group is clipped to the upright box around it.
  groups_.push_back({o, Rect::intersection(clip(), onScreen)});
}

void Gui::endGroup() {
  if (groups_.empty()) {
    Log::warning("gui: endGroup without beginGroup");
    return;
  }
  groups_.pop_back();
}

GuiCommand Gui::place(GuiCommand::Kind kind, const Rect& area, Color tint) const {
  GuiCommand cmd;
  cmd.kind = kind;
  cmd.rect = area;
  cmd.tint = tint;
  cmd.clip = clip();
  Vector2 o = offset();
  // The corners run top-left, top-right, bottom-right, bottom-left of the area as it was before
  // the transform.
  cmd.corners = {matrix_.apply(area.min() + o), matrix_.apply(Vector2{area.xMax(), area.y} + o),
                 matrix_.apply(area.max() + o), matrix_.apply(Vector2{area.x, area.yMax()} + o)};
  return cmd;
}

void Gui::drawTexture(const Rect& area, const AssetRef& texture) { drawTexture(area, texture, color_); }

// An explicit tint replaces the current colour, while drawRect() multiplies its fill by it.
void Gui::drawTexture(const Rect& area, const AssetRef& texture, Color tint) {
  if (texture.empty()) return;
  GuiCommand cmd = place(GuiCommand::Kind::Texture, area, tint);
  cmd.texture = texture;
  commands_.push_back(std::move(cmd));
}

void Gui::drawRect(const Rect& area, Color fill) {
  commands_.push_back(place(GuiCommand::Kind::Rect, area, times(fill, color_)));
}

void Gui::label(const Rect& area, const std::string& text, float fontSize, TextAlign alignment) {
  GuiCommand cmd = place(GuiCommand::Kind::Text, area, color_);
  cmd.text = text;
  cmd.fontSize = fontSize;
  cmd.alignment = alignment;
  commands_.push_back(std::move(cmd));
}

Vector2 Gui::textureSize(const AssetRef& texture) const {
  if (texture.empty()) return {};
  auto it = sizes_.find(texture.path);
  if (it != sizes_.end()) return it->second;
  Vector2 size;
  if (auto header = ImageFile::readSize(AssetPath::resolve(assetsDir_, texture.path))) {
    size = {static_cast<float>(header->width), static_cast<float>(header->height)};
  } else {
    Log::warning("gui: cannot read the size of texture " + texture.path);
  }
  // A failed read is stored as (0, 0) as well, so the warning comes once per path and the file is
  // not tried again.
  sizes_.emplace(texture.path, size);
  return size;
}

void Gui::beginFrame() {
  commands_.clear();
  resetState();
}

void Gui::resetState() {
  color_ = Color{};
  matrix_ = Affine2::identity();
  saved_.clear();
  groups_.clear();
}

}  // namespace engine
