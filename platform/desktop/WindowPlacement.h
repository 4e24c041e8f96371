#pragma once
// The window's size, place and full-screen state kept across runs (WindowSettings): applied when
// the window opens, taken back when it closes and whenever it switches to the whole screen.

#include "platform/core/WindowSettings.h"

namespace engine {

class GlWindow;

/// Moves the window where it was (if at that place it still lies whole on one of the displays; a
/// place partly off every display leaves it where the system puts it) and switches
/// it to the whole screen if it was.
void applyPlacement(GlWindow& window, const WindowSettings& settings);
/// The window's state now: its full-screen flag and, while it is a window, its size and place.
void capturePlacement(const GlWindow& window, WindowSettings& settings);

}  // namespace engine
