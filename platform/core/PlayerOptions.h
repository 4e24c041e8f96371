#pragma once
// Options a player sets on the controls screen, kept in the preference store of the data folder:
// how fast the mouse turns the first-person view, whether looking up and down is inverted, and
// the size of the interface's text. Values that cannot be (a hand-edited sensitivity of 90) fall
// back to the first ones, with a line in the log.

#include <array>
#include <string_view>

namespace engine {

class PreferenceStore;

struct PlayerOptions {
  static constexpr std::string_view kMouseSensitivityKey = "Controls.MouseSensitivity";
  static constexpr std::string_view kInvertLookKey = "Controls.InvertLook";
  static constexpr std::string_view kTextSizeKey = "Ui.TextSize";

  static constexpr float kSlowestMouse = 0.25f;
  static constexpr float kFastestMouse = 3.0f;
  /// The text sizes the player chooses between, the design size first.
  static constexpr std::array<float, 3> kTextSizes = {1.0f, 1.2f, 1.4f};

  float mouseSensitivity = 1.0f;  ///< Times the first-person view's own turn per pixel of mouse motion.
  bool invertLook = false;        ///< Mouse, stick or finger up looks down.
  float textSize = 1.0f;          ///< Text this many times its design size, where it fits its place.

  static PlayerOptions load(const PreferenceStore& prefs);
  /// Writes every value that differs from what the store holds.
  void save(PreferenceStore& prefs) const;
  /// The text size the store holds, without a word when it cannot be (read every frame).
  static float textSizeIn(const PreferenceStore& prefs);
  /// The next of kTextSizes after `textSize` (after the largest, the first).
  float nextTextSize() const;
};

}  // namespace engine
