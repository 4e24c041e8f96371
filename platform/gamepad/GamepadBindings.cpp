#include "platform/gamepad/GamepadBindings.h"

#include <array>

namespace engine {
namespace {

constexpr float kTrigger = 0.3f;  // a trigger pressed a third of its way holds the pedal
constexpr float kSteer = 0.35f;   // the stick past a third of its way holds the steering control

constexpr std::array kBindings = {
    // Driving: the car package's on-screen controls.
    PadBinding{"Accelerate", PadInput::above(PadAxis::RightTrigger, kTrigger), PadAction::Hold, "accelerate", "Right trigger"},
    PadBinding{"Brake", PadInput::above(PadAxis::LeftTrigger, kTrigger), PadAction::Hold, "brake", "Left trigger"},
    PadBinding{"Left", PadInput::below(PadAxis::LeftX, -kSteer), PadAction::Hold, "steer left", "Left stick left"},
    PadBinding{"Right", PadInput::above(PadAxis::LeftX, kSteer), PadAction::Hold, "steer right", "Left stick right"},
    PadBinding{"Handbrake", PadInput::of(PadButton::X), PadAction::Hold, "hand-brake", "X"},
    // The helicopter's control panel: up and down on the triggers, turning on the right stick.
    PadBinding{"ControlPanel.SpeedUpPressed", PadInput::above(PadAxis::RightTrigger, kTrigger), PadAction::Hold, "climb", "Right trigger"},
    PadBinding{"ControlPanel.SpeedDownPressed", PadInput::above(PadAxis::LeftTrigger, kTrigger), PadAction::Hold, "descend", "Left trigger"},
    PadBinding{"ControlPanel.TrunedLeftButtonPressed", PadInput::below(PadAxis::RightX, -kSteer), PadAction::Hold, "turn left (helicopter)", "Right stick left"},
    PadBinding{"ControlPanel.TrunedRightButtonPressed", PadInput::above(PadAxis::RightX, kSteer), PadAction::Hold, "turn right (helicopter)", "Right stick right"},
    // On foot: the first-person controls.
    PadBinding{"FpsControls.FirePressed", PadInput::above(PadAxis::RightTrigger, kTrigger), PadAction::Hold, "fire", "Right trigger"},
    PadBinding{"FpsControls.AimPressed", PadInput::above(PadAxis::LeftTrigger, kTrigger), PadAction::Tap, "aim", "Left trigger"},
    PadBinding{"FpsControls.ReloadPressed", PadInput::of(PadButton::X), PadAction::Tap, "reload", "X"},
    PadBinding{"FpsControls.SwitchPressed", PadInput::of(PadButton::Y), PadAction::Tap, "switch weapon", "Y"},
    // The level's own controls.
    PadBinding{"PauseButton", PadInput::of(PadButton::Start), PadAction::Tap, "pause", "Start"},
    PadBinding{"CameraButton", PadInput::of(PadButton::Y), PadAction::Tap, "change camera", "Y"},
    PadBinding{"ResetButton", PadInput::of(PadButton::Back), PadAction::Tap, "reset the vehicle", "Back"},
    PadBinding{"HornButton", PadInput::of(PadButton::LeftShoulder), PadAction::Tap, "horn", "Left shoulder"},
};

// Whatever on-screen joystick is shown (the helicopter's, the ship's, the one on foot) follows
// the left stick.
constexpr std::array kStickBindings = {
    PadStickBinding{"", PadAxis::LeftX, PadAxis::LeftY, "fly, sail, walk", "Left stick"},
};

constexpr std::array kDragBindings = {
    PadDragBinding{"LookPad", PadAxis::RightX, PadAxis::RightY, 480.0f, "look around (on foot)", "Right stick"},
};

constexpr std::array kKeyboard = {
    KeyBindingLine{"Accelerate / brake, reverse", "Up, Down (W, S)"},
    KeyBindingLine{"Steer", "Left, Right (A, D)"},
    KeyBindingLine{"Hand-brake", "Space"},
    KeyBindingLine{"Helicopter: climb, descend", "Space, C"},
    KeyBindingLine{"Helicopter: yaw", "Q, E"},
    KeyBindingLine{"Reset the vehicle, camera, horn", "R, V, H"},
    KeyBindingLine{"On foot: move, look", "WASD, mouse"},
    KeyBindingLine{"Fire, aim", "Mouse buttons"},
    KeyBindingLine{"Reload, switch weapon", "R, Q or the wheel"},
    KeyBindingLine{"Back, pause", "Escape, mouse back"},
    KeyBindingLine{"Full screen", "F11 or Alt+Enter"},
    KeyBindingLine{"Buttons", "Click with the mouse"},
};

constexpr std::array kPadMenus = {
    KeyBindingLine{"move the focus", "D-pad or left stick"},
    KeyBindingLine{"press the focused button", "A"},
    KeyBindingLine{"back", "B"},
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
std::span<const PadDragBinding> padDragBindings() { return kDragBindings; }
std::span<const KeyBindingLine> keyboardBindings() { return kKeyboard; }
std::span<const KeyBindingLine> padMenuBindings() { return kPadMenus; }

}  // namespace engine
