#pragma once
// LookPad: the right half of the screen in touch-style play. Dragging a finger on it turns the
// first-person view; the drag goes to the FpsControls it feeds.

#include "platform/combat/FpsControls.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class LookPad : public Component, public PointerHandler {
  CONVOY_COMPONENT(LookPad)
  static void describe(TypeBuilder<LookPad>& t) { t.field("controls", &LookPad::controls); }

  Ref<FpsControls> controls;

  void onPointerDown(const PointerEvent& event) override { last_ = event.position; }
  void onDrag(const PointerEvent& event) override {
    controls->addLook(event.position.x - last_.x, event.position.y - last_.y);
    last_ = event.position;
  }

 private:
  Vector2 last_;
};

}  // namespace engine
