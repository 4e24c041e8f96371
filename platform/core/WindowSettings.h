#pragma once
// The desktop's own settings, kept in the preference store of the data folder and applied at the
// next start: full screen, the window's size and place, and whether a level pauses when the window
// goes to the background (on unless the player turns it off), and the picture's quality. Values that cannot be (a size
// below the window's minimum, a hand-edited flag of 7) fall back to the defaults.

#include <optional>
#include <string_view>

#include "platform/core/RenderQuality.h"

namespace engine {

class PreferenceStore;

struct WindowSettings {
  static constexpr std::string_view kFullScreenKey = "Window.FullScreen";
  static constexpr std::string_view kXKey = "Window.X";
  static constexpr std::string_view kYKey = "Window.Y";
  static constexpr std::string_view kWidthKey = "Window.Width";
  static constexpr std::string_view kHeightKey = "Window.Height";
  static constexpr std::string_view kPauseInBackgroundKey = "Window.PauseInBackground";
  static constexpr std::string_view kQualityKey = "Window.Quality";

  static constexpr int kDefaultWidth = 960;
  static constexpr int kDefaultHeight = 640;
  static constexpr int kSmallest = 320;
  static constexpr int kLargest = 16384;

  bool fullScreen = false;
  int width = kDefaultWidth;    ///< The window's size when not full screen.
  int height = kDefaultHeight;
  std::optional<int> x;         ///< Its place on the desktop; none: the system places it.
  std::optional<int> y;
  bool pauseInBackground = true;
  RenderQuality quality = RenderQuality::Medium;  ///< Kept as "low", "medium" or "high".

  static WindowSettings load(const PreferenceStore& prefs);
  /// Writes every value that differs from what the store holds.
  void save(PreferenceStore& prefs) const;
};

}  // namespace engine
