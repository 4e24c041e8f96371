#pragma once
// A text element of the user interface: centred vertically in its rectangle, wrapped at its
// width, aligned left, centre or right.

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
template <>
struct EnumNames<TextAlign> {
  static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
};

class Text : public Component {
  CONVOY_COMPONENT(Text)
  static void describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
    t.field("alignment", &Text::alignment).field("bold", &Text::bold);
  }

  std::string text;        ///< What is shown.
  float fontSize = 24.0f;  ///< Height of a line in design-screen pixels.
  Color color{1, 1, 1, 1};
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
};

}  // namespace engine
