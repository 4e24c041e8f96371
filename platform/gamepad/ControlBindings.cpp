/*
 * Keeps which keys and controller buttons the player has given to each action, and turns that into
 * the maps Input reads through. Two tables run parallel to keyActions() and padButtonRows(), so an
 * index means the same row in both. The bind functions hold the rule that no key or button serves
 * two rows, and load() checks saved text against it as well. Changes reach the game only when
 * applyTo() hands over freshly built maps.
 */
#include "platform/gamepad/ControlBindings.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/gamepad/GamepadBindings.h"

namespace engine {
namespace {

// Marks an empty slot. It is no real key, so it is filtered out before a key is used as an index
// into a map.
constexpr Key kNone = Key::Count;

const ReservedKey* reserved(Key key) {
  for (const ReservedKey& r : reservedKeys()) {
    if (r.key == key) return &r;
  }
  return nullptr;
}

// Writes the form load() reads. Empty slots are spelt out so that a key in the second slot returns
// to the second slot.
std::string keysText(const std::array<Key, ControlBindings::kSlots>& keys) {
  std::string text;
  for (Key k : keys) {
    if (!text.empty()) text += ' ';
    text += k == kNone ? "none" : std::string(keyName(k));
  }
  return text;
}

}  // namespace

ControlBindings::ControlBindings() {
  for (const KeyAction& a : keyActions()) keys_.push_back(a.defaults);
  for (PadButton b : padButtonRows()) pad_.push_back(b);
}

// Built from the action's id, not its index, so reordering the actions does not mix up saved keys.
std::string ControlBindings::keyPreference(std::size_t action) {
  return "Controls.Key." + std::string(keyActions()[action].id);
}

std::string ControlBindings::padPreference(std::size_t row) {
  return "Controls.Pad." + std::string(padButtonName(padButtonRows()[row]));
}

// Gives the lowest action holding the key. Asked for kNone it would find an empty slot, so callers
// rule that out first.
bool ControlBindings::findKey(Key key, std::size_t& action, int& slot) const {
  for (std::size_t a = 0; a < keys_.size(); ++a) {
    for (int s = 0; s < kSlots; ++s) {
      if (keys_[a][static_cast<std::size_t>(s)] == key) {
        action = a;
        slot = s;
        return true;
      }
    }
  }
  return false;
}

// Returns an empty string on success, else the reason for the refusal, with the bindings left as
// they were.
std::string ControlBindings::bindKey(std::size_t action, int slot, Key key) {
  if (action >= keys_.size() || slot < 0 || slot >= kSlots || key >= kNone) return "No such key";
  if (const ReservedKey* r = reserved(key)) return keyLabel(key) + " " + std::string(r->what) + " and cannot be bound";
  std::size_t other = 0;
  int otherSlot = 0;
  if (findKey(key, other, otherSlot)) {
    if (other == action) {
      // The same action's other place: the key moves, it does not do the thing twice.
      keys_[action][static_cast<std::size_t>(otherSlot)] = kNone;
    } else {
      return keyLabel(key) + " is already " + std::string(keyActions()[other].what) + ": give that another key first";
    }
  }
  // Also puts the key back when it was bound again to the slot it already had, which the step
  // above has just emptied.
  keys_[action][static_cast<std::size_t>(slot)] = key;
  return "";
}

void ControlBindings::clearKey(std::size_t action, int slot) {
  if (action < keys_.size() && slot >= 0 && slot < kSlots) keys_[action][static_cast<std::size_t>(slot)] = kNone;
}

// The row is the button the game asks for, `button` the one the player will press. Two rows cannot
// swap directly: one must first move to a button no other row uses.
std::string ControlBindings::bindPadButton(std::size_t row, PadButton button) {
  if (row >= pad_.size()) return "No such button";
  bool choice = false;
  for (PadButton b : padButtonChoices()) choice = choice || b == button;
  if (!choice) return std::string(padButtonLabel(button)) + " cannot be bound";
  for (std::size_t r = 0; r < pad_.size(); ++r) {
    if (r != row && pad_[r] == button) {
      return std::string(padButtonLabel(button)) + " already does " + padButtonDoes(padButtonRows()[r]) +
             ": move that first";
    }
  }
  pad_[row] = button;
  return "";
}

// Slot order counts: an action's two default keys in exchanged places are no longer the default.
bool ControlBindings::isDefault() const {
  ControlBindings first;
  return keys_ == first.keys_ && pad_ == first.pad_;
}

std::string ControlBindings::keysLabel(std::size_t action) const {
  std::string label;
  for (Key k : keys_[action]) {
    if (k == kNone) continue;
    if (!label.empty()) label += " / ";
    label += keyLabel(k);
  }
  return label.empty() ? "none" : label;
}

// An unknown id gives an empty string, while a known action without keys gives "none".
std::string ControlBindings::firstKeyLabel(std::string_view id) const {
  auto action = keyActionIndex(id);
  if (!action) return "";
  for (Key k : keys_[*action]) {
    if (k != kNone) return keyLabel(k);
  }
  return "none";
}

// A button without a row cannot be rebound, so it is shown under its own label.
std::string ControlBindings::padLabel(PadButton button) const {
  const auto rows = padButtonRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r] == button) return std::string(padButtonLabel(pad_[r]));
  }
  return std::string(padButtonLabel(button));
}

Input::KeyMap ControlBindings::keyMap() const {
  Input::KeyMap map = Input::identityKeyMap();
  // Every key an action reads or starts with does nothing unless the player's bindings say so.
  for (const KeyAction& a : keyActions()) {
    map[static_cast<std::size_t>(a.key)] = kNone;
    for (Key k : a.defaults) {
      if (k != kNone) map[static_cast<std::size_t>(k)] = kNone;
    }
  }
  const auto actions = keyActions();
  // Runs after all the clearing above: one action may hold a key another starts with, and clearing
  // action by action would wipe it again. The map goes from the key pressed to the key the game
  // reads, so both slots lead to the same entry.
  for (std::size_t a = 0; a < keys_.size(); ++a) {
    for (Key k : keys_[a]) {
      if (k != kNone) map[static_cast<std::size_t>(k)] = actions[a].key;
    }
  }
  return map;
}

Input::PadButtonMap ControlBindings::padMap() const {
  Input::PadButtonMap map = Input::identityPadButtonMap();
  const auto rows = padButtonRows();
  // The other way round from the key map: indexed by the button the game reads, giving the one to
  // press.
  for (std::size_t r = 0; r < pad_.size(); ++r) map[static_cast<std::size_t>(rows[r])] = pad_[r];
  return map;
}

void ControlBindings::applyTo(Input& input) const {
  input.setKeyMap(keyMap());
  input.setPadButtonMap(padMap());
}

// Starts from the defaults and takes each saved entry that holds up; a faulty one leaves its row
// as it stands by then, with a warning if `report` is set.
ControlBindings ControlBindings::load(const PreferenceStore& prefs, bool report) {
  ControlBindings b;
  const auto actions = keyActions();
  for (std::size_t a = 0; a < actions.size(); ++a) {
    std::string pref = keyPreference(a);
    if (!prefs.has(pref)) continue;
    std::string text = prefs.getString(pref, "");
    std::istringstream words(text);
    std::array<Key, kSlots> keys{kNone, kNone};
    std::string word, problem;
    int slot = 0;
    while (words >> word && problem.empty()) {
      if (slot >= kSlots) {
        problem = "more than " + std::to_string(kSlots) + " keys";
      } else if (word != "none") {
        auto key = keyFromName(word);
        if (!key) problem = "no key is called \"" + word + "\"";
        else if (reserved(*key)) problem = keyLabel(*key) + " cannot be bound";
        else keys[static_cast<std::size_t>(slot)] = *key;
      }
      // Counts "none" and faulty words too, so 0 means the text held no words, and the check below
      // cannot replace an earlier problem.
      ++slot;
    }
    if (slot == 0) problem = "no keys";
    // A key another action already has stays with that one.
    for (Key k : keys) {
      std::size_t other = 0;
      int otherSlot = 0;
      // Only earlier actions block a key, since their bindings are settled; a later one still
      // holding it gives it up below.
      if (problem.empty() && k != kNone && b.findKey(k, other, otherSlot) && other < a) {
        problem = keyLabel(k) + " is already " + std::string(actions[other].what);
      }
    }
    if (!problem.empty()) {
      if (report) Log::warning("controls: " + pref + " = \"" + text + "\" cannot be used (" + problem + "); it keeps " +
                   keysText(b.keys_[a]));
      continue;
    }
    // If action 0 takes a key action 3 starts with, action 3 loses it here, and its own saved line
    // may still give it others when its turn comes.
    b.keys_[a] = keys;
    // An action loaded later that starts with one of these keys gives it up.
    for (std::size_t later = a + 1; later < actions.size(); ++later) {
      for (Key& k : b.keys_[later]) {
        if (k != kNone && (k == keys[0] || k == keys[1])) k = kNone;
      }
    }
  }
  // The buttons are taken as a whole, so that two that swapped places load.
  const auto rows = padButtonRows();
  // A copy, so that a clash found below can drop all the saved buttons at once.
  std::vector<PadButton> pad = b.pad_;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string pref = padPreference(r);
    if (!prefs.has(pref)) continue;
    std::string text = prefs.getString(pref, "");
    auto button = padButtonFromName(text);
    bool choice = false;
    for (PadButton c : padButtonChoices()) choice = choice || (button && c == *button);
    if (choice) {
      pad[r] = *button;
    } else {
      if (report) Log::warning("controls: " + pref + " = \"" + text + "\" is not a button that can be bound; it stays " +
                   std::string(padButtonName(pad[r])));
    }
  }
  // Checked once every row is in, which also catches a saved button that equals the default of a
  // row with nothing saved.
  for (std::size_t r = 0; r < pad.size(); ++r) {
    for (std::size_t q = r + 1; q < pad.size(); ++q) {
      if (pad[r] == pad[q]) {
        if (report) Log::warning("controls: " + padPreference(r) + " and " + padPreference(q) + " are both " +
                     std::string(padButtonName(pad[r])) + "; the controller keeps its first buttons");
        // The keys loaded above are kept; only the buttons fall back.
        return b;
      }
    }
  }
  b.pad_ = pad;
  return b;
}

// Writes defaults as well as changes, but touches the store only where the text differs.
void ControlBindings::save(PreferenceStore& prefs) const {
  for (std::size_t a = 0; a < keys_.size(); ++a) {
    std::string pref = keyPreference(a), text = keysText(keys_[a]);
    if (prefs.getString(pref, "") != text) prefs.setString(pref, text);
  }
  const auto rows = padButtonRows();
  for (std::size_t r = 0; r < pad_.size(); ++r) {
    std::string pref = padPreference(r), text(padButtonName(pad_[r]));
    if (prefs.getString(pref, "") != text) prefs.setString(pref, text);
  }
}

}  // namespace engine
