/*
 * Works out an element's pivot and rectangle from its parent's rectangle; placeIn starts from
 * pivotIn, so the two agree.
 */
#include "platform/ui/UiRect.h"

namespace engine {

Vector2 UiRect::pivotIn(const Rect& parent) const {
  Vector2 lo = parent.min() + scale(anchorMin, parent.size());
  Vector2 hi = parent.min() + scale(anchorMax, parent.size());
  return lo + scale(hi - lo, pivot) + anchoredPosition;
}

Rect UiRect::placeIn(const Rect& parent) const {
  Vector2 lo = parent.min() + scale(anchorMin, parent.size());
  Vector2 hi = parent.min() + scale(anchorMax, parent.size());
  Vector2 size = (hi - lo) + sizeDelta;
  // With default anchors, pivot and size, no offset and a 960 by 640 parent at (0, 0), the pivot
  // lands at (480, 320) and this corner at (430, 270).
  Vector2 topLeft = pivotIn(parent) - scale(size, pivot);
  return {topLeft.x, topLeft.y, size.x, size.y};
}

}  // namespace engine
