#pragma once
// The state of the game controller in play (at most one at a time): its sticks and triggers as
// values and its buttons as held flags, with the standard controller layout's names. The desktop
// backend fills it from SDL's game-controller API; playtest scripts can fill it too. What the
// controller does in the game is the gamepad mapper's business (platform/gamepad).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class PadButton : uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

/// Script and controls-list names: "leftx", "righttrigger"; "a", "start", "dpup".
std::string_view padAxisName(PadAxis axis);
std::string_view padButtonName(PadButton button);
std::optional<PadAxis> padAxisFromName(std::string_view name);
std::optional<PadButton> padButtonFromName(std::string_view name);

struct GamepadState {
  static constexpr std::size_t kAxes = static_cast<std::size_t>(PadAxis::Count);
  static constexpr std::size_t kButtons = static_cast<std::size_t>(PadButton::Count);

  bool connected = false;
  /// Sticks -1 to 1 (x to the right, y downwards, as SDL reports them); triggers 0 to 1.
  std::array<float, kAxes> axes{};
  std::array<bool, kButtons> buttons{};

  float axis(PadAxis a) const { return axes[static_cast<std::size_t>(a)]; }
  bool button(PadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
  void setAxis(PadAxis a, float value) { axes[static_cast<std::size_t>(a)] = value; }
  void setButton(PadButton b, bool held) { buttons[static_cast<std::size_t>(b)] = held; }
  /// Everything at rest (a controller unplugged).
  void clear() {
    axes.fill(0.0f);
    buttons.fill(false);
  }
};

}  // namespace engine
