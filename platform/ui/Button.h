#pragma once
// A button: a click runs `onClick`; held controls also bind `onPress` and `onRelease`. A button
// that is not interactable ignores the pointer.

#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace engine {

class Button : public Component {
  CONVOY_COMPONENT(Button)
  static void describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
    t.field("onPress", &Button::onPress).field("onRelease", &Button::onRelease);
  }

  bool interactable = true;  ///< Clickable.
  SceneEvent onClick;
  SceneEvent onPress;
  SceneEvent onRelease;
  /// Held down by the pointer right now.
  bool pressed() const { return pressed_; }

  /// The pointer goes down on the button.
  void pointerDown();
  /// The pointer comes up; `inside` says whether it is still over the button (a click).
  void pointerUp(bool inside);

 private:
  bool pressed_ = false;
};

}  // namespace engine
