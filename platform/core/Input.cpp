#include "platform/core/Input.h"

#include <cctype>

namespace engine {
namespace {
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "escape", "enter", "space", "up", "down", "left", "right", "w", "a", "s", "d", "q", "e", "r", "h",
    "c", "p", "f11", "tab", "backspace", "1", "2", "3", "4", "5", "6", "7", "mouseleft", "mouseright",
    "v", "b", "f", "g", "i", "j", "k", "l", "m", "n", "o", "t", "u", "x", "y", "z", "8", "9", "0",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f12",
    "leftshift", "rightshift", "leftctrl", "rightctrl", "leftalt", "rightalt",
    "comma", "period", "slash", "semicolon", "quote", "leftbracket", "rightbracket", "minus", "equals",
    "backquote", "backslash", "insert", "delete", "home", "end", "pageup", "pagedown", "mousemiddle"};

// Labels that are not the name with a capital letter.
constexpr std::pair<Key, std::string_view> kLabels[] = {
    {Key::Backspace, "Backspace"}, {Key::MouseLeft, "Left button"}, {Key::MouseRight, "Right button"},
    {Key::MouseMiddle, "Middle button"}, {Key::LeftShift, "Left Shift"}, {Key::RightShift, "Right Shift"},
    {Key::LeftCtrl, "Left Ctrl"}, {Key::RightCtrl, "Right Ctrl"}, {Key::LeftAlt, "Left Alt"},
    {Key::RightAlt, "Right Alt"}, {Key::Comma, ","}, {Key::Period, "."}, {Key::Slash, "/"},
    {Key::Semicolon, ";"}, {Key::Quote, "'"}, {Key::LeftBracket, "["}, {Key::RightBracket, "]"},
    {Key::Minus, "-"}, {Key::Equals, "="}, {Key::Backquote, "`"}, {Key::Backslash, "\\"},
    {Key::PageUp, "Page Up"}, {Key::PageDown, "Page Down"}};
}  // namespace

std::string_view keyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  if (name == "back") return Key::Escape;
  return std::nullopt;
}

std::string keyLabel(Key key) {
  if (key >= Key::Count) return "";
  for (const auto& [k, label] : kLabels) {
    if (k == key) return std::string(label);
  }
  std::string label(keyName(key));
  // "w" -> "W", "f11" -> "F11", "space" -> "Space".
  if (label.size() == 1 || (label[0] == 'f' && std::isdigit(static_cast<unsigned char>(label[1])))) {
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  } else {
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  }
  return label;
}

void Input::pressKey(Key key) {
  if (recorder) note("key down " + std::string(keyName(key)));
  if (!held_[index(key)]) down_[index(key)] = true;
  held_[index(key)] = true;
}

void Input::releaseKey(Key key) {
  if (recorder) note("key up " + std::string(keyName(key)));
  if (held_[index(key)]) up_[index(key)] = true;
  held_[index(key)] = false;
  // A key let go of by anyone (the window losing the focus) holds nothing more, so that the
  // physical keys that held it do not keep it held once one of them comes up.
  for (Key& as : pressedAs_) {
    if (as == key) as = Key::Count;
  }
}

void Input::pressPhysicalKey(Key physical) {
  if (physical >= Key::Count) return;
  physicalDown_ = physical;
  Key game = keyMap_[index(physical)];
  if (game >= Key::Count) return;
  pressedAs_[index(physical)] = game;
  if (!held_[index(game)]) pressKey(game);
}

void Input::releasePhysicalKey(Key physical) {
  if (physical >= Key::Count) return;
  Key game = pressedAs_[index(physical)];
  pressedAs_[index(physical)] = Key::Count;
  if (game >= Key::Count) return;
  for (Key as : pressedAs_) {
    if (as == game) return;  // another key the player holds holds it still (W and Up)
  }
  releaseKey(game);
}

Input::KeyMap Input::identityKeyMap() {
  KeyMap map;
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<Key>(i);
  return map;
}

Input::PadButtonMap Input::identityPadButtonMap() {
  PadButtonMap map;
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<PadButton>(i);
  return map;
}

GamepadState Input::boundGamepad() const {
  GamepadState bound = gamepad_;
  for (std::size_t i = 0; i < padMap_.size(); ++i) bound.buttons[i] = gamepad_.button(padMap_[i]);
  return bound;
}

void Input::endFrame() {
  down_.fill(false);
  up_.fill(false);
  mouseDx_ = mouseDy_ = 0.0f;
  wheel_ = 0;
  focusLost_ = false;
  physicalDown_.reset();
}

}  // namespace engine
