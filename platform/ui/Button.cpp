#include "platform/ui/Button.h"

#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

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

void Button::update() {
  if (keys.empty()) return;
  const Input& input = engine().input();
  bool held = false;
  std::istringstream names(keys);
  for (std::string name; names >> name;) {
    if (std::optional<Key> k = keyFromName(name)) held = held || input.key(*k);
  }
  if (held == keyHeld_) return;
  keyHeld_ = held;
  if (!held) {
    onRelease.invoke();
  } else if (interactable) {
    onPress.invoke();
  } else {
    keyHeld_ = false;
  }
}

}  // namespace engine
