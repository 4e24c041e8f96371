/*
 * Fills the controls screen and turns clicks on its cells into new bindings. awake() writes the
 * texts that stay the same from the binding tables, while onEnable() reads the player's bindings
 * into bindings_ and show() redraws whatever depends on them. ListenKey() and ListenPad() start a
 * wait for an answer by setting listenKey_ or listenPad_, at most one of which is 0 or more, and
 * they empty the input's key map. update() takes the answer, gives the key map back first, and
 * then binds, clears or refuses. An accepted change goes through apply(), which saves it and hands
 * it to the input.
 */
#include "platform/gamepad/ControlsList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerOptions.h"
#include "platform/gamepad/GamepadBindings.h"

namespace engine {
namespace {

constexpr std::string_view kHint = "Click a key or a button to change it.";

// The break goes before a line, not after it, so no empty line trails. Two texts built by the same
// calls stay level line for line, provided neither starts with an empty line.
void addLine(std::string& to, std::string_view line) {
  if (!to.empty()) to += '\n';
  to += line;
}

// toupper() is undefined for a negative char, hence the cast through unsigned char. Empty text
// comes back empty.
std::string capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// A text the scene has not set is skipped, so callers write without checking.
void setText(Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

void ControlsList::awake() {
  std::string what, keys;
  for (const KeyBindingLine& l : keyboardBindings()) {
    addLine(what, l.what);
    addLine(keys, l.keys);
  }
  setText(keyboardWhat, what);
  setText(keyboardKeys, keys);

  const auto actions = keyActions();
  // Bounded by both sizes: a scene with fewer labels than actions shows the first ones.
  for (std::size_t a = 0; a < actions.size() && a < actionLabels.size(); ++a) setText(actionLabels[a], std::string(actions[a].what));

  // The controller's rows that can be moved: what each button does in every mode.
  const auto rows = padButtonRows();
  for (std::size_t r = 0; r < rows.size() && r < padLabels.size(); ++r) {
    setText(padLabels[r], capitalised(padButtonDoes(rows[r])));
  }

  // The sticks, triggers and the D-pad, which keep their places: one line per input.
  std::vector<std::pair<std::string, std::string>> pad;  // input, what it does
  // Gathers by input and keeps the order of first appearance: "Right trigger" comes up for
  // accelerate, climb and fire, and ends as one line, "Accelerate, climb, fire".
  auto add = [&pad](std::string_view input, std::string_view does) {
    for (auto& [in, all] : pad) {
      if (in == input) {
        all += ", " + std::string(does);
        return;
      }
    }
    pad.emplace_back(std::string(input), std::string(does));
  };
  for (const KeyBindingLine& l : padMenuBindings()) {
    // A and B have rows of their own above, where padButtonDoes() already gives their menu
    // meaning.
    if (l.keys != "A" && l.keys != "B") add(l.keys, l.what);
  }
  for (const PadBinding& b : padBindings()) {
    if (b.input.kind != PadInput::Kind::Button) add(b.label, b.what);
  }
  for (const PadStickBinding& b : padStickBindings()) add(b.label, b.what);
  for (const PadDragBinding& b : padDragBindings()) add(b.label, b.what);
  what.clear();
  keys.clear();
  for (auto& [input, does] : pad) {
    addLine(what, capitalised(does));
    addLine(keys, input);
  }
  setText(padWhat, what);
  setText(padKeys, keys);
}

void ControlsList::onEnable() {
  // Read again at each enabling, so a binding changed elsewhere in the store shows here. Without a
  // store the first keys are used.
  bindings_ = engine().hasPrefs() ? ControlBindings::load(engine().prefs()) : ControlBindings();
  listenKey_ = listenPad_ = -1;
  if (mouseSlider) {
    mouseSlider->minValue = PlayerOptions::kSlowestMouse;
    mouseSlider->maxValue = PlayerOptions::kFastestMouse;
    // Showing the stored speed is not a change by the player, so it is set without notifying;
    // otherwise it could come back through MouseSensitivityChanged() and be saved again.
    if (engine().hasPrefs()) mouseSlider->setValueWithoutNotify(PlayerOptions::load(engine().prefs()).mouseSensitivity);
  }
  say(std::string(kHint));
  show();
}

void ControlsList::silenceKeys() {
  // The key the player gives is the answer and nothing else: Escape must not also go back.
  Input::KeyMap silent;
  // Key::Count means no key, so each key the game reads is held by nothing until applyTo() fills
  // the map again. Meanwhile update() reads physicalKeyDown(), not the mapped keys.
  silent.fill(Key::Count);
  engine().input().setKeyMap(silent);
}

void ControlsList::onDisable() {
  // Closing the screen in the middle of listening must give the key map back, or the game would be
  // left without keys.
  if (listenKey_ >= 0 || listenPad_ >= 0) bindings_.applyTo(engine().input());
  engine().input().setGamepadListened(false);
  listenKey_ = listenPad_ = -1;
}

void ControlsList::show() {
  const auto actions = keyActions();
  for (std::size_t a = 0; a < actions.size(); ++a) {
    for (int slot = 0; slot < ControlBindings::kSlots; ++slot) {
      // Two cells per action, side by side: "left" is action 2, so its keys are in cells 4 and 5.
      // ListenKey() and update() rely on the same layout.
      std::size_t cell = a * ControlBindings::kSlots + static_cast<std::size_t>(slot);
      if (cell >= keyCells.size()) continue;
      Key k = bindings_.key(a, slot);
      std::string label = static_cast<int>(cell) == listenKey_ ? "press a key" : k == Key::Count ? "-" : keyLabel(k);
      setText(keyCells[cell], label);
    }
  }
  const auto rows = padButtonRows();
  for (std::size_t r = 0; r < rows.size() && r < padCells.size(); ++r) {
    setText(padCells[r], static_cast<int>(r) == listenPad_ ? "press a button" : std::string(padButtonLabel(bindings_.padButton(r))));
  }
  if (engine().hasPrefs()) {
    PlayerOptions o = PlayerOptions::load(engine().prefs());
    setText(invertLabel, std::string("INVERT LOOK: ") + (o.invertLook ? "ON" : "OFF"));
    // The half rounds to the nearest percent, as the cast alone cuts off: 114.99 shows as 115, not
    // 114.
    setText(textSizeLabel, "TEXT SIZE: " + std::to_string(static_cast<int>(o.textSize * 100.0f + 0.5f)) + "%");
    char speed[32];
    std::snprintf(speed, sizeof speed, "MOUSE SPEED: %.1fx", static_cast<double>(o.mouseSensitivity));
    setText(mouseLabel, speed);
  }
}

void ControlsList::say(const std::string& text) { setText(message, text); }

// Without a store the change still reaches the input, but lasts only until the next onEnable().
void ControlsList::apply() {
  if (engine().hasPrefs()) bindings_.save(engine().prefs());
  bindings_.applyTo(engine().input());
}

void ControlsList::click() {
  if (clickSound) clickSound->play();
}

void ControlsList::Open() {
  click();
  gameObject().setActive(true);
}

void ControlsList::Close() {
  click();
  gameObject().setActive(false);
}

// The cell number comes from the scene, so it is checked against the table: 13 actions give cells
// 0 to 25. Cell 5 is action 5 / 2 = 2, place 5 % 2 = 1: the second key of "left".
void ControlsList::ListenKey(int32_t cell) {
  click();
  if (cell < 0 || static_cast<std::size_t>(cell) >= keyActions().size() * ControlBindings::kSlots) return;
  // A controller row may still be waiting; choosing a key cell ends that wait.
  engine().input().setGamepadListened(false);
  listenKey_ = cell;
  listenPad_ = -1;
  silenceKeys();
  std::size_t action = static_cast<std::size_t>(cell) / ControlBindings::kSlots;
  say("Press a key for " + std::string(keyActions()[action].what) + " (Escape: keep it, Backspace: none)");
  show();
}

void ControlsList::ListenPad(int32_t row) {
  click();
  if (row < 0 || static_cast<std::size_t>(row) >= padButtonRows().size()) return;
  listenPad_ = row;
  listenKey_ = -1;
  silenceKeys();
  engine().input().setGamepadListened(true);
  // A button held now (the A that pressed this cell) is not the answer.
  padBefore_ = engine().input().gamepad();
  say("Press a button of the controller for this row (Escape: keep it)");
  show();
}

void ControlsList::update() {
  Input& input = engine().input();
  if (listenKey_ >= 0) {
    std::optional<Key> k = input.physicalKeyDown();
    // The left mouse button is what clicks the cells, so it is not taken as an answer and the wait
    // goes on.
    if (!k || *k == Key::MouseLeft) return;
    std::size_t action = static_cast<std::size_t>(listenKey_) / ControlBindings::kSlots;
    int slot = listenKey_ % ControlBindings::kSlots;
    listenKey_ = -1;
    // Given back before the answer is judged, so that each outcome below, a refusal included,
    // leaves the game with working keys.
    bindings_.applyTo(input);
    // Escape and Backspace are tested before bindKey() because both are reserved keys and mean
    // something else here: keep the old key, or empty the place.
    if (*k == Key::Escape) {
      say(std::string(kHint));
    } else if (*k == Key::Backspace) {
      bindings_.clearKey(action, slot);
      apply();
      say(std::string(keyActions()[action].what) + ": " + bindings_.keysLabel(action));
    } else if (std::string refused = bindings_.bindKey(action, slot, *k); !refused.empty()) {
      // apply() is not called, so a refused key is neither saved nor given to the input.
      say(refused);
    } else {
      apply();
      say(std::string(keyActions()[action].what) + ": " + bindings_.keysLabel(action));
    }
    show();
    return;
  }
  if (listenPad_ >= 0) {
    // With no key down the optional is empty and compares unequal. Other keys are ignored while a
    // controller button is awaited.
    if (input.physicalKeyDown() == Key::Escape) {
      listenPad_ = -1;
      bindings_.applyTo(input);
      input.setGamepadListened(false);
      say(std::string(kHint));
      show();
      return;
    }
    const GamepadState& pad = input.gamepad();
    for (PadButton b : padButtonChoices()) {
      // Only a button that is down now and was up a frame ago counts. If two go down together, the
      // first in padButtonChoices() wins.
      if (!pad.button(b) || padBefore_.button(b)) continue;
      std::size_t row = static_cast<std::size_t>(listenPad_);
      listenPad_ = -1;
      bindings_.applyTo(input);
      input.setGamepadListened(false);
      if (std::string refused = bindings_.bindPadButton(row, b); !refused.empty()) {
        say(refused);
      } else {
        apply();
        say(std::string(padButtonLabel(b)) + " now does what " + std::string(padButtonLabel(padButtonRows()[row])) +
            " did at first");
      }
      show();
      return;
    }
    // Kept up to date while waiting, so a button held at the start counts once it is let go and
    // pressed again.
    padBefore_ = pad;
  }
}

void ControlsList::ResetDefaults() {
  click();
  listenKey_ = listenPad_ = -1;  // apply() below gives the keys back
  engine().input().setGamepadListened(false);
  bindings_.resetToDefaults();
  apply();
  say("Every key and button is back where it was at first.");
  show();
}

void ControlsList::ToggleInvertLook() {
  click();
  if (!engine().hasPrefs()) return;
  // The options are loaded afresh before each change, so saving them leaves the other options as
  // they are stored.
  PlayerOptions o = PlayerOptions::load(engine().prefs());
  o.invertLook = !o.invertLook;
  o.save(engine().prefs());
  show();
}

void ControlsList::NextTextSize() {
  click();
  if (!engine().hasPrefs()) return;
  PlayerOptions o = PlayerOptions::load(engine().prefs());
  o.textSize = o.nextTextSize();
  o.save(engine().prefs());
  show();
}

void ControlsList::MouseSensitivityChanged(float value) {
  if (!engine().hasPrefs()) return;
  PlayerOptions o = PlayerOptions::load(engine().prefs());
  // Held to the slider's own range, so no speed outside it is stored.
  o.mouseSensitivity = std::clamp(value, PlayerOptions::kSlowestMouse, PlayerOptions::kFastestMouse);
  o.save(engine().prefs());
  show();
}

}  // namespace engine
