#pragma once
// Where a user-interface element sits inside its parent's rectangle, in design pixels with y
// down (anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right):
//   - the anchors mark a point or an area of the parent (anchorMin to anchorMax, as fractions);
//   - the element's pivot (a fraction of its own size) sits at the anchors' reference point
//     (anchorMin + (anchorMax - anchorMin) * pivot) plus `anchoredPosition`;
//   - its size is the anchor area's size plus `sizeDelta`.
// The object's local scale (x, y) and its rotation about Z (degrees, clockwise) act about the
// pivot. An element without a UiRect fills its parent.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

class UiRect : public Component {
  CONVOY_COMPONENT(UiRect)
  static void describe(TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin).field("anchorMax", &UiRect::anchorMax).field("pivot", &UiRect::pivot);
    t.field("anchoredPosition", &UiRect::anchoredPosition).field("sizeDelta", &UiRect::sizeDelta);
  }

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  /// The element's rectangle inside a parent rectangle (both in design pixels).
  Rect placeIn(const Rect& parent) const;
  /// Where the pivot lands inside a parent rectangle.
  Vector2 pivotIn(const Rect& parent) const;
};

}  // namespace engine
