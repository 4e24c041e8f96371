#pragma once
// SDL's key codes as the engine's keys, for every backend that takes its keyboard from SDL (the
// desktop window and the web page).

#include <SDL_keycode.h>

#include <optional>

#include "platform/core/Input.h"

namespace engine {

/// The engine's key for an SDL key code; nothing for a key the game does not use.
std::optional<Key> sdlKey(SDL_Keycode k);

}  // namespace engine
