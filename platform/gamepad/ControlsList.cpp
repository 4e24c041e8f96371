#include "platform/gamepad/ControlsList.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/gamepad/GamepadBindings.h"

namespace engine {
namespace {

void addLine(std::string& to, std::string_view line) {
  if (!to.empty()) to += '\n';
  to += line;
}

}  // namespace

void ControlsList::awake() {
  std::string what, keys;
  for (const KeyBindingLine& l : keyboardBindings()) {
    addLine(what, l.what);
    addLine(keys, l.keys);
  }
  keyboardWhat->text = what;
  keyboardKeys->text = keys;
  what.clear();
  keys.clear();
  for (const KeyBindingLine& l : padMenuBindings()) {
    addLine(what, l.what);
    addLine(keys, l.keys);
  }
  for (const PadBinding& b : padBindings()) {
    addLine(what, b.what);
    addLine(keys, b.label);
  }
  for (const PadStickBinding& b : padStickBindings()) {
    addLine(what, b.what);
    addLine(keys, b.label);
  }
  padWhat->text = what;
  padKeys->text = keys;
}

void ControlsList::Open() {
  if (clickSound) clickSound->play();
  gameObject().setActive(true);
}

void ControlsList::Close() {
  if (clickSound) clickSound->play();
  gameObject().setActive(false);
}

}  // namespace engine
