#pragma once
// What each part of the game controller does: the table the gamepad mapper plays by and the
// controls screen lists. A binding names an on-screen control by its object's name; the pad acts
// on that control exactly as a finger on it would (press and release, a tap, or a drag of an
// on-screen joystick), and only while the control is shown and nothing covers it. Menus need no
// binding: the D-pad (and the left stick, while no on-screen joystick or steering control takes
// it) moves a visible focus between the buttons that can be clicked, A clicks the focused one and
// B is the device's back key.

#include <span>
#include <string_view>

#include "platform/core/Gamepad.h"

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

/// The keyboard's bindings for the controls screen: {what, keys}.
struct KeyBindingLine {
  std::string_view what;
  std::string_view keys;
};
std::span<const KeyBindingLine> keyboardBindings();
/// The pad's menu bindings for the controls screen.
std::span<const KeyBindingLine> padMenuBindings();

}  // namespace engine
