#pragma once
// The immediate-mode GUI that components draw with from onGui(). Coordinates are screen pixels,
// origin at the top-left corner, y down. State (tint, transform, groups) starts fresh for each
// component's onGui. Drawing calls become GuiCommands in screen pixels: the window draws them
// over the user interface; headless they are only kept, so tests can check what was drawn.
//
// The transform: a point p drawn inside groups with offsets o lands on screen at M * (p + o).
// rotateAroundPivot turns about a pivot given in group coordinates (the transform does not
// apply to it) and acts after the current transform: M <- R(pivot + o) * M.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/GuiCommand.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace engine {

class Gui {
 public:
  explicit Gui(std::filesystem::path assetsDir);

  /// Screen size in pixels (the design screen, 960 x 640, headless).
  float screenWidth() const { return width_; }
  float screenHeight() const { return height_; }
  void setScreenSize(float width, float height);

  /// Tint of everything drawn after this; opaque white at first.
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }

  const Affine2& matrix() const { return matrix_; }
  void setMatrix(const Affine2& m) { matrix_ = m; }
  /// Turns what is drawn after this by `degrees` (clockwise on screen) about `pivot`.
  void rotateAroundPivot(float degrees, Vector2 pivot);
  /// Saves the transform, then turns as rotateAroundPivot; popRotation puts the saved one back.
  void pushRotation(float degrees, Vector2 pivot);
  void popRotation();

  /// Opens a group: later coordinates are relative to `area`'s top-left corner and nothing is
  /// drawn outside it. Groups nest.
  void beginGroup(const Rect& area);
  void endGroup();
  int groupDepth() const { return static_cast<int>(groups_.size()); }

  /// Draws `texture` stretched into `area`, tinted by the current colour (or by `tint`).
  void drawTexture(const Rect& area, const AssetRef& texture);
  void drawTexture(const Rect& area, const AssetRef& texture, Color tint);
  /// A filled rectangle of `fill` times the current colour.
  void drawRect(const Rect& area, Color fill);
  /// One or more lines of text in the current colour, vertically centred in `area`.
  void label(const Rect& area, const std::string& text, float fontSize, TextAlign alignment = TextAlign::Left);

  /// Size in pixels of a texture (a PNG under the assets folder); (0, 0) when it cannot be read.
  Vector2 textureSize(const AssetRef& texture) const;

  /// The engine calls these: a new frame clears the commands; each component starts afresh.
  void beginFrame();
  void resetState();
  const std::vector<GuiCommand>& commands() const { return commands_; }

 private:
  struct Group {
    Vector2 offset;  // absolute offset of the group's origin
    Rect clip;       // screen clip inside the group
  };
  Vector2 offset() const { return groups_.empty() ? Vector2{} : groups_.back().offset; }
  Rect clip() const { return groups_.empty() ? Rect{0, 0, width_, height_} : groups_.back().clip; }
  GuiCommand place(GuiCommand::Kind kind, const Rect& area, Color tint) const;

  std::filesystem::path assetsDir_;
  float width_ = 960.0f;
  float height_ = 640.0f;
  Color color_;
  Affine2 matrix_;
  std::vector<Affine2> saved_;
  std::vector<Group> groups_;
  std::vector<GuiCommand> commands_;
  mutable std::map<std::string, Vector2, std::less<>> sizes_;
};

}  // namespace engine
