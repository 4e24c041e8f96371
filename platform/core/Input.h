#pragma once
// Keys and pointer state for one frame. The window backend and playtest scripts feed it; game code
// reads it. "Went down this frame" flags last until the end of the frame.

#include <array>
#include <functional>
#include <string>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Gamepad.h"

namespace engine {

enum class Key : uint8_t {
  Escape, Enter, Space, Up, Down, Left, Right, W, A, S, D, Q, E, R, H, C, P, F11, Tab, Backspace,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, MouseLeft, MouseRight,
  // The rest of the keyboard, so that the player can bind any key.
  V, B, F, G, I, J, K, L, M, N, O, T, U, X, Y, Z, Digit8, Digit9, Digit0,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F12,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Minus, Equals, Backquote, Backslash,
  Insert, Delete, Home, End, PageUp, PageDown, MouseMiddle,
  Count
};

/// Script and log name of a key ("escape", "space", "up", "w", ...).
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);
/// The key as the player reads it on a button or the controls screen: "W", "Space", "Left Shift".
std::string keyLabel(Key key);

class Input {
 public:
  /// The key went down in this frame.
  bool keyDown(Key key) const { return !withheld_ && down_[index(key)]; }
  /// The key went up in this frame.
  bool keyUp(Key key) const { return !withheld_ && up_[index(key)]; }
  /// The key is held.
  bool key(Key key) const { return !withheld_ && held_[index(key)]; }
  /// The device back key (Escape, or the mouse's back button) went down in this frame.
  bool backKeyDown() const { return keyDown(Key::Escape); }

  /// The game controller in play (all at rest while none is connected).
  GamepadState& gamepad() { return gamepad_; }
  const GamepadState& gamepad() const { return gamepad_; }

  /// The window went to the background in this frame and the player wants a level paused then.
  bool focusLostDown() const { return !withheld_ && focusLost_; }
  void loseFocus() {
    focusLost_ = true;
    note("focus lost");
  }

  /// A key the game plays by goes down or up (a script's, the autopilot's, the controller's back).
  void pressKey(Key key);
  /// Also lets go of whatever physical key held it.
  void releaseKey(Key key);

  /// A key of the player's keyboard (or mouse) goes down or up: it holds the key the player's
  /// bindings give it (setKeyMap), or nothing.
  void pressPhysicalKey(Key physical);
  void releasePhysicalKey(Key physical);
  /// The physical key that went down last in this frame, bound or not (the controls screen
  /// listens for a key to bind with it).
  std::optional<Key> physicalKeyDown() const { return physicalDown_; }
  /// The game key each physical key holds, by index; Key::Count holds nothing. At first every
  /// key holds itself.
  using KeyMap = std::array<Key, static_cast<std::size_t>(Key::Count)>;
  static KeyMap identityKeyMap();
  void setKeyMap(const KeyMap& map) { keyMap_ = map; }
  const KeyMap& keyMap() const { return keyMap_; }

  /// The controller as the game plays it: each button the game reads is held by the physical
  /// button the player bound to it (setPadButtonMap). Sticks and triggers are as they are.
  GamepadState boundGamepad() const;
  /// For each button the game reads, the physical button that holds it; at first itself.
  using PadButtonMap = std::array<PadButton, GamepadState::kButtons>;
  static PadButtonMap identityPadButtonMap();
  void setPadButtonMap(const PadButtonMap& map) { padMap_ = map; }
  /// The controls screen listens for a button to bind: the controller works nothing else
  /// meanwhile (its A does not click, its B does not go back).
  void setGamepadListened(bool listened) { padListened_ = listened; }
  bool gamepadListened() const { return padListened_; }

  /// Mouse movement this frame in screen pixels (x right, y down), for looking around. The window
  /// adds every motion; it is forgotten at the end of the frame.
  float mouseDeltaX() const { return withheld_ ? 0.0f : mouseDx_; }
  float mouseDeltaY() const { return withheld_ ? 0.0f : mouseDy_; }
  void addMouseMotion(float dx, float dy) {
    mouseDx_ += dx;
    mouseDy_ += dy;
    if (recorder) note("mouse " + std::to_string(dx) + " " + std::to_string(dy));
  }
  /// Wheel steps this frame (positive away from the player).
  int wheelSteps() const { return withheld_ ? 0 : wheel_; }
  void addWheel(int steps) {
    wheel_ += steps;
    if (recorder) note("wheel " + std::to_string(steps));
  }
  /// Set by a first-person view that wants the pointer captured for looking (the window hides the
  /// cursor and reports relative motion while it is set).
  bool mouseCaptureWanted() const { return captureWanted_ && !withheld_; }
  void setMouseCaptureWanted(bool wanted) { captureWanted_ = wanted; }
  /// While set, the keys, the mouse's motion and wheel and the focus read as untouched and the
  /// pointer is not captured: something over the whole game (an advert card) has the input. What
  /// is held when it ends reads as held again.
  bool withheld() const { return withheld_; }
  void setWithheld(bool withheld) { withheld_ = withheld; }
  /// Forgets this frame's edges; the engine calls it at the end of every frame.
  void endFrame();

  /// Told every input as a line ("key down up", "mouse 2.5 0", "wheel 1", "focus lost") while
  /// a run is recorded (--record).
  std::function<void(const std::string&)> recorder;
  /// An input that reaches a control directly rather than through the keys or the pointer (a
  /// script's or the autopilot's "click PATH", "press PATH", "release PATH"), for the recording.
  void noteInput(const std::string& line) const { note(line); }

 private:
  void note(const std::string& line) const {
    if (recorder) recorder(line);
  }
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);
  std::array<bool, kCount> held_{};
  std::array<bool, kCount> down_{};
  std::array<bool, kCount> up_{};
  float mouseDx_ = 0.0f;
  float mouseDy_ = 0.0f;
  int wheel_ = 0;
  bool captureWanted_ = false;
  GamepadState gamepad_;
  bool focusLost_ = false;
  bool withheld_ = false;
  KeyMap keyMap_ = identityKeyMap();
  std::array<Key, kCount> pressedAs_ = noKeys();  // per physical key held: the game key it holds
  std::optional<Key> physicalDown_;
  PadButtonMap padMap_ = identityPadButtonMap();
  bool padListened_ = false;
  static std::array<Key, kCount> noKeys() {
    std::array<Key, kCount> none;
    none.fill(Key::Count);
    return none;
  }
};

}  // namespace engine
