#pragma once
// One drawing call of the immediate-mode GUI, resolved to screen pixels: the window draws these
// after the user interface, and tests read them headless.

#include <array>
#include <string>

#include "platform/core/AssetRef.h"
#include "platform/core/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace engine {

struct GuiCommand {
  enum class Kind { Texture, Rect, Text };
  Kind kind = Kind::Rect;
  AssetRef texture;             ///< Texture: the picture.
  Rect rect;                    ///< As the component gave it, in its group's coordinates.
  /// The rectangle's corners on screen after the GUI transform: top-left, top-right,
  /// bottom-right, bottom-left of `rect`.
  std::array<Vector2, 4> corners;
  Color tint;                   ///< Colour (Rect, Text) or tint (Texture).
  Rect clip;                    ///< Screen pixels outside this are not drawn.
  std::string text;             ///< Text: what is written.
  float fontSize = 0.0f;        ///< Text: line height in screen pixels.
  TextAlign alignment = TextAlign::Left;
};

}  // namespace engine
