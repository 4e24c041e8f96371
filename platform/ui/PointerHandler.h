#pragma once
// A component that follows the pointer itself (a touch joystick, say) derives from this as well
// as from Component. While its element (or a child of it) holds the pointer it gets the press,
// every move, and the release.

#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;         ///< 0 for the mouse; touches count from 1.
  Vector2 screenPosition;    ///< Screen pixels.
  Vector2 position;          ///< Design pixels in the element's own frame (the frame of `rect`).
  Vector2 fromPivot;         ///< Design pixels from the element's pivot.
  Rect rect;                 ///< The element's rectangle in that frame.
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& /*event*/) {}
  virtual void onDrag(const PointerEvent& /*event*/) {}
  virtual void onPointerUp(const PointerEvent& /*event*/) {}
};

}  // namespace engine
