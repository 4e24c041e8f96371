#pragma once
// ControlBindings: the keys and controller buttons the player has given the game's actions
// (GamepadBindings.h lists the actions and their first keys), kept in the preference store and
// applied to the input: a key the player bound holds the key the game reads for its action, a
// key taken away holds nothing. A key or a button does one thing: binding one that another action
// has is refused with a message saying which, and so is a key that keeps a meaning of its own
// (Escape, F11, F12, the weapon digits).
//
// In the store: "Controls.Key.forward" = "w up" (key names, "none" for an empty place) and
// "Controls.Pad.x" = "rightshoulder" (the button that works what X does at first). A stored value
// that cannot be (an unknown name, a reserved key, a key two actions share) is logged and that
// action keeps its first keys; nothing else is lost.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace engine {

class PreferenceStore;

class ControlBindings {
 public:
  static constexpr int kSlots = 2;  ///< Keys per action.

  /// Every action with its first keys and every button in its own place.
  ControlBindings();

  /// `report`: log what cannot be used (the start does; labels that read the bindings again do not).
  static ControlBindings load(const PreferenceStore& prefs, bool report = true);
  /// Writes every binding that differs from what the store holds.
  void save(PreferenceStore& prefs) const;
  /// Gives the input these bindings.
  void applyTo(Input& input) const;

  /// The key in `slot` of action `action` (keyActions()); Key::Count when none.
  Key key(std::size_t action, int slot) const { return keys_[action][static_cast<std::size_t>(slot)]; }
  /// Puts `key` in that place; "" when done, else why not (a conflict, a reserved key).
  std::string bindKey(std::size_t action, int slot, Key key);
  void clearKey(std::size_t action, int slot);
  /// The physical button that works what `row` (padButtonRows()) does.
  PadButton padButton(std::size_t row) const { return pad_[row]; }
  /// Moves row `row` to `button`; "" when done, else why not.
  std::string bindPadButton(std::size_t row, PadButton button);
  /// Back to the first keys and buttons.
  void resetToDefaults() { *this = ControlBindings(); }
  bool isDefault() const;

  /// The action's keys as the player reads them: "W / Up"; "none" without any.
  std::string keysLabel(std::size_t action) const;
  /// The first key of the action named `id` ("forward": "W"); "" for an unknown one.
  std::string firstKeyLabel(std::string_view id) const;
  /// The physical button that holds the game's `button`, as the player reads it ("X").
  std::string padLabel(PadButton button) const;

  Input::KeyMap keyMap() const;
  Input::PadButtonMap padMap() const;

  static std::string keyPreference(std::size_t action);
  static std::string padPreference(std::size_t row);

 private:
  /// The action and slot holding `key`, if any.
  bool findKey(Key key, std::size_t& action, int& slot) const;
  std::vector<std::array<Key, kSlots>> keys_;
  std::vector<PadButton> pad_;
};

}  // namespace engine
