/*
 * Turns key presses and releases into held flags plus down and up flags that last until endFrame,
 * and maps keys to their script names and back.
 */
#include "platform/core/Input.h"

namespace engine {
namespace {
// Indexed by Key, so the order must follow the enum; a missing entry would leave an empty name at
// the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "escape", "enter", "space", "up", "down", "left", "right", "w", "a", "s", "d", "q", "e", "r", "h",
    "c", "p", "f11", "tab", "backspace", "1", "2", "3", "4", "5", "6", "7", "mouseleft", "mouseright", "v"};
}

std::string_view keyName(Key key) { return kNames[static_cast<std::size_t>(key)]; }

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Key>(i);
  }
  if (name == "back") return Key::Escape;
  return std::nullopt;
}

void Input::pressKey(Key key) {
  if (recorder) note("key down " + std::string(keyName(key)));
  // A repeated press of a held key gives no second down flag.
  if (!held_[index(key)]) down_[index(key)] = true;
  held_[index(key)] = true;
}

void Input::releaseKey(Key key) {
  if (recorder) note("key up " + std::string(keyName(key)));
  if (held_[index(key)]) up_[index(key)] = true;
  held_[index(key)] = false;
}

void Input::endFrame() {
  down_.fill(false);
  up_.fill(false);
  mouseDx_ = mouseDy_ = 0.0f;
  wheel_ = 0;
  focusLost_ = false;
}

}  // namespace engine
