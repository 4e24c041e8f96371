/*
 * Maps one SDL key code to the engine's key, holding no state. Letters, the digits 1 to 9 and F1
 * to F10 are tried first as runs of consecutive codes, each indexing a table; whatever falls
 * outside them goes to a switch. SDL key codes follow the keyboard layout, so the result is the
 * key as labelled, not its position.
 */
#include "platform/desktop/SdlKeys.h"

namespace engine {

std::optional<Key> sdlKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) {
    static constexpr Key kLetters[] = {Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G, Key::H, Key::I,
                                       Key::J, Key::K, Key::L, Key::M, Key::N, Key::O, Key::P, Key::Q, Key::R,
                                       Key::S, Key::T, Key::U, Key::V, Key::W, Key::X, Key::Y, Key::Z};
    // The offset from the run's first code is the index: SDLK_c is 99 and SDLK_a is 97, so entry 2
    // gives Key::C. The table must stay in code order without gaps.
    return kLetters[k - SDLK_a];
  }
  // Zero is left to the switch, since its code comes just before that of 1 and would give index -1
  // here.
  if (k >= SDLK_1 && k <= SDLK_9) {
    static constexpr Key kDigits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                                      Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9};
    return kDigits[k - SDLK_1];
  }
  if (k >= SDLK_F1 && k <= SDLK_F10) {
    static constexpr Key kF[] = {Key::F1, Key::F2, Key::F3, Key::F4, Key::F5,
                                 Key::F6, Key::F7, Key::F8, Key::F9, Key::F10};
    return kF[k - SDLK_F1];
  }
  switch (k) {
    // SDL reports Android's back button as SDLK_AC_BACK, so it acts as Escape.
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_0: return Key::Digit0;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_QUOTE: return Key::Quote;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_BACKQUOTE: return Key::Backquote;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    // An unmapped code yields an empty optional, so callers must check before using the key.
    default: return std::nullopt;
  }
}

}  // namespace engine
