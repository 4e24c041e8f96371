#pragma once
// StickPad: lets a finger (or the mouse) drag the on-screen movement joystick: the pad's element
// takes the pointer and passes it on to the stick, y turned upwards as the stick counts it.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class StickPad : public Component, public PointerHandler {
  CONVOY_COMPONENT(StickPad)
  static void describe(TypeBuilder<StickPad>& t) { t.field("stick", &StickPad::stick); }

  Ref<Joystick> stick;

  void onPointerDown(const PointerEvent& e) override { stick->pointerDown(e.position.x, -e.position.y); }
  void onDrag(const PointerEvent& e) override { stick->drag(e.position.x, -e.position.y); }
  void onPointerUp(const PointerEvent&) override { stick->pointerUp(); }
};

}  // namespace engine
