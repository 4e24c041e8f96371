#pragma once
// The root of a user interface: its children are laid out on a design screen (960 x 640 unless
// set otherwise) that is scaled to the real screen. The scale follows the width, the height or a
// mix of both (`matchWidthOrHeight` 0 = width, 1 = height; 0.5 keeps the geometric mean), so that
// a layout fits any aspect ratio and pixel density. Canvases with a higher `sortOrder` draw on
// top; of equal ones the later in scene order.

#include <cstdint>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector2.h"

namespace engine {

class Image;
class PointerHandler;
class Slider;
class Text;
class UiRect;
class Button;

class Canvas : public Component {
  CONVOY_COMPONENT(Canvas)
  static void describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).field("sortOrder", &Canvas::sortOrder);
  }

  Vector2 referenceResolution{960, 640};
  float matchWidthOrHeight = 0.5f;
  int32_t sortOrder = 0;

  /// Screen pixels per design pixel on a screen of this size.
  float scaleFor(Vector2 screen) const;

  /// The components of one of its elements that the layout reads.
  struct Parts {
    const UiRect* rect = nullptr;  // enabled or not
    Image* image = nullptr;        // the rest only when enabled
    Text* text = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    PointerHandler* handler = nullptr;
    Component* handlerComponent = nullptr;
  };
  /// The parts of `object`, an element of this canvas, found once and kept while no component
  /// anywhere has come, gone or been switched on or off: a held key lays the interface out every
  /// frame to see whether a panel covers its button, and looking the parts up was most of that.
  const Parts& partsOf(const GameObject& object);

 private:
  std::unordered_map<const GameObject*, Parts> parts_;
  uint64_t partsStamp_ = ~uint64_t{0};
};

}  // namespace engine
