#include "platform/gamepad/GamepadBindings.h"

#include <array>

namespace engine {
namespace {

constexpr float kTrigger = 0.3f;  // a trigger pressed a third of its way holds the pedal
constexpr float kSteer = 0.35f;   // the stick past a third of its way holds the steering control

constexpr std::array kBindings = {
    // Driving: the car package's on-screen controls.
    PadBinding{"Accelerate", PadInput::above(PadAxis::RightTrigger, kTrigger), PadAction::Hold, "Accelerate", "Right trigger"},
    PadBinding{"Brake", PadInput::above(PadAxis::LeftTrigger, kTrigger), PadAction::Hold, "Brake / reverse", "Left trigger"},
    PadBinding{"Left", PadInput::below(PadAxis::LeftX, -kSteer), PadAction::Hold, "Steer left", "Left stick left"},
    PadBinding{"Right", PadInput::above(PadAxis::LeftX, kSteer), PadAction::Hold, "Steer right", "Left stick right"},
    PadBinding{"Handbrake", PadInput::of(PadButton::X), PadAction::Hold, "Hand-brake", "X"},
    // The level's own controls.
    PadBinding{"PauseButton", PadInput::of(PadButton::Start), PadAction::Tap, "Pause", "Start"},
    PadBinding{"CameraButton", PadInput::of(PadButton::Y), PadAction::Tap, "Change camera", "Y"},
    PadBinding{"ResetButton", PadInput::of(PadButton::Back), PadAction::Tap, "Reset the vehicle", "Back"},
    PadBinding{"HornButton", PadInput::of(PadButton::LeftShoulder), PadAction::Tap, "Horn", "Left shoulder"},
};

constexpr std::array<PadStickBinding, 0> kStickBindings = {};

constexpr std::array kKeyboard = {
    KeyBindingLine{"Accelerate / brake, reverse", "Up, Down (W, S)"},
    KeyBindingLine{"Steer", "Left, Right (A, D)"},
    KeyBindingLine{"Hand-brake", "Space"},
    KeyBindingLine{"Back, pause", "Escape (mouse back button)"},
    KeyBindingLine{"Full screen", "F11 or Alt+Enter"},
    KeyBindingLine{"Buttons", "Click with the mouse"},
};

constexpr std::array kPadMenus = {
    KeyBindingLine{"Move the focus", "D-pad or left stick"},
    KeyBindingLine{"Press the focused button", "A"},
    KeyBindingLine{"Back", "B"},
};

}  // namespace

bool PadInput::active(const GamepadState& pad) const {
  switch (kind) {
    case Kind::Button: return pad.button(button);
    case Kind::AxisAbove: return pad.axis(axis) > threshold;
    case Kind::AxisBelow: return pad.axis(axis) < threshold;
  }
  return false;
}

std::span<const PadBinding> padBindings() { return kBindings; }
std::span<const PadStickBinding> padStickBindings() { return kStickBindings; }
std::span<const KeyBindingLine> keyboardBindings() { return kKeyboard; }
std::span<const KeyBindingLine> padMenuBindings() { return kPadMenus; }

}  // namespace engine
