/*
 * Translates controller axes and buttons to and from their script names, using tables indexed by
 * enum value.
 */
#include "platform/core/Gamepad.h"

namespace engine {
namespace {

// The order must follow PadAxis: "rightx" is at index 2, the value of PadAxis::RightX.
constexpr std::array<std::string_view, GamepadState::kAxes> kAxisNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
constexpr std::array<std::string_view, GamepadState::kButtons> kButtonNames = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};

}  // namespace

// Count is not a valid argument, here or below, as it would index past the table.
std::string_view padAxisName(PadAxis axis) { return kAxisNames[static_cast<std::size_t>(axis)]; }
std::string_view padButtonName(PadButton button) { return kButtonNames[static_cast<std::size_t>(button)]; }

// Matching is exact and case-sensitive; an unknown name gives nullopt.
std::optional<PadAxis> padAxisFromName(std::string_view name) {
  for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
    if (kAxisNames[i] == name) return static_cast<PadAxis>(i);
  }
  return std::nullopt;
}

std::optional<PadButton> padButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
    if (kButtonNames[i] == name) return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

}  // namespace engine
