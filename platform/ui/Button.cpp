#include "platform/ui/Button.h"

namespace engine {

Color Button::stateTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::pointerDown() {
  if (!interactable || !isActiveAndEnabled()) return;
  pressed_ = true;
  onPress.invoke();
}

void Button::pointerUp(bool inside) {
  if (!pressed_) return;
  pressed_ = false;
  onRelease.invoke();
  // The click handlers may switch this very button off; it still counts as clicked.
  if (inside && interactable) onClick.invoke();
}

}  // namespace engine
