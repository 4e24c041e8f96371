#include "platform/ui/Button.h"

#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/Gui.h"
#include "platform/ui/PressGuard.h"
#include "platform/ui/UiLayout.h"

namespace engine {

Color Button::stateTint() const {
  if (!interactable || PressGuard::guards(gameObject())) return disabledColor;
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
  if (keys != readKeys_) {
    readKeys_ = keys;
    keyList_.clear();
    std::istringstream names(keys);
    for (std::string name; names >> name;) {
      if (std::optional<Key> k = keyFromName(name)) keyList_.push_back(*k);
    }
  }
  const Input& input = engine().input();
  bool held = false;
  for (Key k : keyList_) held = held || input.key(k);
  // A key stands for a finger on the button: it cannot press it through a panel over it, and a
  // panel that comes up over the held button lets it go.
  if (held) {
    Engine& e = engine();
    held = !UiLayout::compute(e, {e.gui().screenWidth(), e.gui().screenHeight()}).covered(gameObject());
  }
  if (held == keyHeld_) return;
  if (!held) {
    keyHeld_ = false;
    onRelease.invoke();
    onKeyRelease.invoke();
  } else if (interactable && !PressGuard::guards(gameObject())) {
    keyHeld_ = true;
    onPress.invoke();
    onKeyPress.invoke();
  }
}

}  // namespace engine
