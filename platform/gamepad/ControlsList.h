#pragma once
// ControlsList: the controls screen. Its texts are written from the binding tables the keyboard
// and the game controller play by and from the player's bindings (ControlBindings), so the screen
// never tells anything else than what the keys and buttons do. A click on a key's cell listens
// for the next key (Escape gives up, Backspace empties the cell), a click on a button's cell for
// the next button of the controller; a key or a button that something else has is refused with a
// message saying what has it. DEFAULTS gives every key and button back. The player's other
// options sit on the same screen: the mouse's speed and inverted look on foot, and the text size.
// Every change is kept in the preference store at once and plays from the next frame on.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gamepad/ControlBindings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {

class ControlsList : public Component {
  CONVOY_COMPONENT(ControlsList)
  static void describe(TypeBuilder<ControlsList>& t) {
    t.field("keyboardWhat", &ControlsList::keyboardWhat).field("keyboardKeys", &ControlsList::keyboardKeys);
    t.field("padWhat", &ControlsList::padWhat).field("padKeys", &ControlsList::padKeys);
    t.field("actionLabels", &ControlsList::actionLabels).field("keyCells", &ControlsList::keyCells);
    t.field("padLabels", &ControlsList::padLabels).field("padCells", &ControlsList::padCells);
    t.field("message", &ControlsList::message).field("invertLabel", &ControlsList::invertLabel);
    t.field("textSizeLabel", &ControlsList::textSizeLabel).field("mouseSlider", &ControlsList::mouseSlider);
    t.field("mouseLabel", &ControlsList::mouseLabel);
    t.field("clickSound", &ControlsList::clickSound);
    t.op("Open", &ControlsList::Open).op("Close", &ControlsList::Close);
    t.op("ListenKey", &ControlsList::ListenKey).op("ListenPad", &ControlsList::ListenPad);
    t.op("ResetDefaults", &ControlsList::ResetDefaults).op("ToggleInvertLook", &ControlsList::ToggleInvertLook);
    t.op("NextTextSize", &ControlsList::NextTextSize);
    t.op("MouseSensitivityChanged", &ControlsList::MouseSensitivityChanged);
  }

  Ref<Text> keyboardWhat;  ///< The keyboard's lines that cannot be bound: what each does...
  Ref<Text> keyboardKeys;  ///< ...and its keys, line for line.
  Ref<Text> padWhat;       ///< The same for the controller's sticks, triggers and menus.
  Ref<Text> padKeys;
  std::vector<Ref<Text>> actionLabels;  ///< One per key action (keyActions()): what it does.
  std::vector<Ref<Text>> keyCells;      ///< Two per key action, in order: its keys.
  std::vector<Ref<Text>> padLabels;     ///< One per controller row (padButtonRows()): what it does.
  std::vector<Ref<Text>> padCells;      ///< ...and the button that does it.
  Ref<Text> message;        ///< What to do now, or why a key was refused.
  Ref<Text> invertLabel;    ///< "INVERT LOOK: OFF".
  Ref<Text> textSizeLabel;  ///< "TEXT SIZE: 100%".
  Ref<Slider> mouseSlider;  ///< The mouse's speed on foot.
  Ref<Text> mouseLabel;     ///< "MOUSE SPEED: 1.0x".
  Ref<AudioSource> clickSound;

  void Open();
  void Close();
  /// Listens for a key for cell `cell` (action * 2 + place).
  void ListenKey(int32_t cell);
  /// Listens for a controller button for row `row`.
  void ListenPad(int32_t row);
  void ResetDefaults();
  void ToggleInvertLook();
  void NextTextSize();
  void MouseSensitivityChanged(float value);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  /// The cell or row listened for, or -1.
  int listeningKey() const { return listenKey_; }
  int listeningPad() const { return listenPad_; }

 private:
  void click();
  void show();
  void apply();
  void say(const std::string& text);
  /// While it listens, no key reaches the game.
  void silenceKeys();
  ControlBindings bindings_;
  int listenKey_ = -1;
  int listenPad_ = -1;
  GamepadState padBefore_;
};

}  // namespace engine
