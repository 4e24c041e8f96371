#pragma once
// What each part of the game controller does: the table the gamepad mapper plays by and the
// controls screen lists. A binding names an on-screen control by its object's name; the pad acts
// on that control exactly as a finger on it would (press and release, a tap, or a drag of an
// on-screen joystick), and only while the control is shown and nothing covers it. Menus need no
// binding: the D-pad (and the left stick, while no on-screen joystick or steering control takes
// it) moves a visible focus between the buttons that can be clicked, A clicks the focused one and
// B is the device's back key.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Gamepad.h"
#include "platform/core/Input.h"

namespace engine {

/// How a bound control is worked.
enum class PadAction : uint8_t {
  Hold,  ///< Held down while the input is (accelerator, brake, steering, fire).
  Tap,   ///< Pressed and released once when the input goes down (pause, camera).
};

/// One input of the pad: a button, or an axis past a threshold in one direction.
struct PadInput {
  enum class Kind : uint8_t { Button, AxisAbove, AxisBelow } kind = Kind::Button;
  PadButton button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
  float threshold = 0.0f;

  static constexpr PadInput of(PadButton b) { return {Kind::Button, b, PadAxis::LeftX, 0.0f}; }
  static constexpr PadInput above(PadAxis a, float t) { return {Kind::AxisAbove, PadButton::A, a, t}; }
  static constexpr PadInput below(PadAxis a, float t) { return {Kind::AxisBelow, PadButton::A, a, t}; }
  bool active(const GamepadState& pad) const;
};

/// A pad input working the on-screen control named `control`.
struct PadBinding {
  /// The control's object name ("Accelerate"), or the operation its press or click calls
  /// ("ControlPanel.SpeedUpPressed"), so that a vehicle's controls are found however its scene
  /// names their objects.
  std::string_view control;
  PadInput input;
  PadAction action;
  std::string_view what;     ///< For the controls screen: "Accelerate".
  std::string_view label;    ///< The pad input as the controls screen shows it: "Right trigger".
};

/// A pad stick working the on-screen joystick named `control` (any shown one when empty): its
/// deflection is the stick's.
struct PadStickBinding {
  std::string_view control;
  PadAxis x;
  PadAxis y;
  std::string_view what;
  std::string_view label;
};

/// A pad stick dragging a finger over the on-screen pad named `control` (the first-person look
/// pad): at full deflection the finger moves `speed` design pixels a second.
struct PadDragBinding {
  std::string_view control;
  PadAxis x;
  PadAxis y;
  float speed;
  std::string_view what;
  std::string_view label;
};

/// Every button and trigger binding, in the order the controls screen lists them.
std::span<const PadBinding> padBindings();
/// Every stick binding.
std::span<const PadStickBinding> padStickBindings();
/// Every drag binding.
std::span<const PadDragBinding> padDragBindings();

/// A line of the controls screen: {what, keys}.
struct KeyBindingLine {
  std::string_view what;
  std::string_view keys;
};
/// The keyboard's lines that are not the player's to bind (menus, full screen, weapons).
std::span<const KeyBindingLine> keyboardBindings();
/// The pad's menu bindings for the controls screen.
std::span<const KeyBindingLine> padMenuBindings();

/// Something the keyboard does that the player may give other keys: the key the game reads for
/// it (the vehicles, the joysticks and the first-person controls all read `key`) and the keys it
/// has at first. Every key the game reads is one action's `key` or one of its defaults, so that a
/// key the player takes away from an action does nothing any more.
struct KeyAction {
  std::string_view id;          ///< Its name in the preferences and in key labels: "forward".
  std::string_view what;        ///< For the controls screen: "Accelerate, forward".
  Key key;                      ///< The key the game plays by.
  std::array<Key, 2> defaults;  ///< Its first keys; Key::Count for none.
};
std::span<const KeyAction> keyActions();
/// The action named `id`, or none.
std::optional<std::size_t> keyActionIndex(std::string_view id);

/// A key that keeps its own meaning and cannot be bound: {key, what it does: "is the back key"}.
struct ReservedKey {
  Key key;
  std::string_view what;
};
std::span<const ReservedKey> reservedKeys();

/// The controller's buttons the player may move to another button, in the order the controls
/// screen lists them; what each does is what the bindings above give it.
std::span<const PadButton> padButtonRows();
/// The buttons they may be moved to (the D-pad stays the menus' own).
std::span<const PadButton> padButtonChoices();
/// What the game's `button` does in every mode, from the tables above: "hand-brake, reload".
std::string padButtonDoes(PadButton button);
/// A button as the controls screen names it: "X", "Left shoulder".
std::string_view padButtonLabel(PadButton button);

}  // namespace engine
