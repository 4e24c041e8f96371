/*
 * Fills four texts in two side-by-side pairs, when the component awakes, from the binding tables.
 * The two texts of a pair match line for line, so both must get a line at each step.
 */
#include "platform/gamepad/ControlsList.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gamepad/GamepadBindings.h"

namespace engine {
namespace {

void addLine(std::string& to, std::string_view line) {
  // The break goes before each line but the first, so no text ends in an empty line.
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

  // One line per input of the pad: what it does in every mode, in the order of the table.
  std::vector<std::pair<std::string, std::string>> pad;  // input, what it does
  // Joins everything one input does, matching by its label: "Right trigger" ends up as
  // "accelerate, climb, rise, fire". Labels must therefore be spelt alike throughout the tables,
  // or one input gets two lines.
  auto add = [&pad](std::string_view input, std::string_view does) {
    for (auto& [in, all] : pad) {
      if (in == input) {
        all += ", " + std::string(does);
        return;
      }
    }
    pad.emplace_back(std::string(input), std::string(does));
  };
  // The order of these loops is the order of the lines on the screen, as an input keeps the place
  // where it was first seen.
  for (const KeyBindingLine& l : padMenuBindings()) add(l.keys, l.what);
  for (const PadBinding& b : padBindings()) add(b.label, b.what);
  for (const PadStickBinding& b : padStickBindings()) add(b.label, b.what);
  for (const PadDragBinding& b : padDragBindings()) add(b.label, b.what);
  what.clear();
  keys.clear();
  for (auto& [input, does] : pad) {
    does[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(does[0])));
    addLine(what, does);
    addLine(keys, input);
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
