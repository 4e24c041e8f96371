/*
 * Holds the tables that say what each controller input and key does, and the functions that read
 * them. The game and the controls screen take the tables as spans, so a changed entry shows in
 * both. Order matters in several of them, because callers use an entry's position as its row or
 * action number. The texts matter too: labels are compared as strings to gather what one button or
 * stick does. padButtonDoes() joins the menu and binding tables by button, and PadInput::active()
 * tests one input against the state of the pad.
 */
#include "platform/gamepad/GamepadBindings.h"

#include <array>

namespace engine {
namespace {

constexpr float kTrigger = 0.3f;  // a trigger pressed a third of its way holds the pedal
constexpr float kSteer = 0.35f;   // the stick past a third of its way holds the steering control

// One input may appear several times, since the controls it works belong to different modes: the
// right trigger accelerates, climbs and fires. Entries for the same stick or trigger need the same
// label, letter for letter, because ControlsList::awake() gathers them by it.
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

// At full deflection 480 design pixels a second come to 8 in a frame of a sixtieth of a second.
constexpr std::array kDragBindings = {
    PadDragBinding{"LookPad", PadAxis::RightX, PadAxis::RightY, 480.0f, "look around (on foot)", "Right stick"},
};

// Marks an empty second place in the table below; the same value stands for "no key" throughout
// the bindings.
constexpr Key kNone = Key::Count;

// The letters come first where a key has two, so that a label showing one key shows WASD.
constexpr std::array kKeyActions = {
    KeyAction{"forward", "Accelerate, fly and walk forward", Key::Up, {Key::W, Key::Up}},
    KeyAction{"back", "Brake, reverse, walk back", Key::Down, {Key::S, Key::Down}},
    KeyAction{"left", "Steer left, walk left", Key::Left, {Key::A, Key::Left}},
    KeyAction{"right", "Steer right, walk right", Key::Right, {Key::D, Key::Right}},
    KeyAction{"brake", "Hand-brake; climb, rise", Key::Space, {Key::Space, kNone}},
    KeyAction{"descend", "Descend, sink", Key::C, {Key::C, kNone}},
    KeyAction{"yawleft", "Yaw left; switch weapon", Key::Q, {Key::Q, kNone}},
    KeyAction{"yawright", "Yaw right", Key::E, {Key::E, kNone}},
    KeyAction{"reset", "Reset the vehicle; reload", Key::R, {Key::R, kNone}},
    KeyAction{"camera", "Change camera", Key::V, {Key::V, kNone}},
    KeyAction{"horn", "Horn", Key::H, {Key::H, kNone}},
    KeyAction{"fire", "Fire", Key::MouseLeft, {Key::MouseLeft, kNone}},
    KeyAction{"aim", "Aim", Key::MouseRight, {Key::MouseRight, kNone}},
};

// Backspace is here because ControlsList::update() takes it as the order to empty a cell, so it
// could not be given as an answer. The digits match the "1 to 7" line of kKeyboard. The left mouse
// button is absent, as it is the first key of "fire".
constexpr std::array kReserved = {
    ReservedKey{Key::Escape, "is the back key"},
    ReservedKey{Key::F11, "switches full screen"},
    ReservedKey{Key::F12, "takes screenshots"},
    ReservedKey{Key::Backspace, "clears a key here"},
    ReservedKey{Key::Digit1, "picks a weapon"}, ReservedKey{Key::Digit2, "picks a weapon"},
    ReservedKey{Key::Digit3, "picks a weapon"}, ReservedKey{Key::Digit4, "picks a weapon"},
    ReservedKey{Key::Digit5, "picks a weapon"}, ReservedKey{Key::Digit6, "picks a weapon"},
    ReservedKey{Key::Digit7, "picks a weapon"},
};

// Display text only, tied to no key value: a change to the keys it names, such as the reserved
// ones above, has to be made here by hand too.
constexpr std::array kKeyboard = {
    KeyBindingLine{"Look (on foot)", "Mouse"},
    KeyBindingLine{"Switch weapon, pick one", "Wheel, 1 to 7"},
    KeyBindingLine{"Back, pause", "Escape, mouse back"},
    KeyBindingLine{"Full screen, screenshot", "F11 or Alt+Enter, F12"},
    KeyBindingLine{"Buttons", "Click; on foot, their keys"},
};

// The position is the row number that ListenPad() and ControlBindings take: row 2 is X. Changing
// the order also shifts which label and cell of the scene belongs to which button. The buttons
// used in kBindings are all here, so each of them can be moved.
constexpr std::array kPadRows = {PadButton::A, PadButton::B, PadButton::X, PadButton::Y,
                                 PadButton::Back, PadButton::Start, PadButton::LeftShoulder};
// The seven rows again, then three buttons that no binding above uses, which are free to take over
// a row. The order also decides which wins when two are pressed in the same frame.
constexpr std::array kPadChoices = {PadButton::A, PadButton::B, PadButton::X, PadButton::Y,
                                    PadButton::Back, PadButton::Start, PadButton::LeftShoulder,
                                    PadButton::RightShoulder, PadButton::LeftStick, PadButton::RightStick};

// "A" and "B" must be spelled exactly as padButtonLabel() gives them: padButtonDoes() finds these
// lines by that text, and ControlsList::awake() leaves them out of the stick list by it.
constexpr std::array kPadMenus = {
    KeyBindingLine{"move the focus", "D-pad or left stick"},
    KeyBindingLine{"press the focused button", "A"},
    KeyBindingLine{"back", "B"},
};

}  // namespace

// The comparisons are strict, and a threshold below the centre is negative: with -0.35 an axis at
// -0.5 is active, while one at exactly -0.35 is not.
bool PadInput::active(const GamepadState& pad) const {
  switch (kind) {
    case Kind::Button: return pad.button(button);
    case Kind::AxisAbove: return pad.axis(axis) > threshold;
    case Kind::AxisBelow: return pad.axis(axis) < threshold;
  }
  // Reached only with a kind outside the enumeration.
  return false;
}

// These spans look at constants that live as long as the program, so a caller may keep them, and
// the texts in them, without copying.
std::span<const PadBinding> padBindings() { return kBindings; }
std::span<const PadStickBinding> padStickBindings() { return kStickBindings; }
std::span<const PadDragBinding> padDragBindings() { return kDragBindings; }
std::span<const KeyBindingLine> keyboardBindings() { return kKeyboard; }
std::span<const KeyBindingLine> padMenuBindings() { return kPadMenus; }
std::span<const KeyAction> keyActions() { return kKeyActions; }
std::span<const ReservedKey> reservedKeys() { return kReserved; }
std::span<const PadButton> padButtonRows() { return kPadRows; }
std::span<const PadButton> padButtonChoices() { return kPadChoices; }

// The match is exact, capitals included. An empty result keeps an unknown name apart from index 0,
// which is "forward".
std::optional<std::size_t> keyActionIndex(std::string_view id) {
  for (std::size_t i = 0; i < kKeyActions.size(); ++i) {
    if (kKeyActions[i].id == id) return i;
  }
  return std::nullopt;
}

// Menu meanings come first, then the bindings in table order. X finds "hand-brake" and "reload"
// and gives "hand-brake, reload"; a button found in neither table gives an empty text.
std::string padButtonDoes(PadButton button) {
  std::string does;
  auto add = [&does](std::string_view what) {
    // Looks for the phrase anywhere in the text so far, so a repeated one is listed once, and so
    // is one contained in an earlier phrase.
    if (does.find(what) != std::string::npos) return;
    if (!does.empty()) does += ", ";
    does += what;
  };
  for (const KeyBindingLine& l : kPadMenus) {
    if (l.keys == padButtonLabel(button)) add(l.what);
  }
  for (const PadBinding& b : kBindings) {
    // The kind has to be tested as well: axis entries carry PadButton::A as a filler, and without
    // the test A would also claim to accelerate, brake and steer.
    if (b.input.kind == PadInput::Kind::Button && b.input.button == button) add(b.what);
  }
  return does;
}

// These names are also what the menu lines are matched by, so they are more than display text.
std::string_view padButtonLabel(PadButton button) {
  switch (button) {
    case PadButton::A: return "A";
    case PadButton::B: return "B";
    case PadButton::X: return "X";
    case PadButton::Y: return "Y";
    case PadButton::Back: return "Back";
    case PadButton::Guide: return "Guide";
    case PadButton::Start: return "Start";
    case PadButton::LeftStick: return "Left stick press";
    case PadButton::RightStick: return "Right stick press";
    case PadButton::LeftShoulder: return "Left shoulder";
    case PadButton::RightShoulder: return "Right shoulder";
    case PadButton::DpadUp: return "D-pad up";
    case PadButton::DpadDown: return "D-pad down";
    case PadButton::DpadLeft: return "D-pad left";
    case PadButton::DpadRight: return "D-pad right";
    // Listed in place of a default, so that a compiler can warn when a new button has no name
    // here. Count gets the empty text below.
    case PadButton::Count: break;
  }
  return "";
}

}  // namespace engine
