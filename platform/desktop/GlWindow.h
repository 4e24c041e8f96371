#pragma once
// The SDL window with its OpenGL 3.3 core context: resizable, with a minimum size, high-DPI aware,
// switchable between a window and the whole screen. Construction throws std::runtime_error with
// SDL's reason when there is no display or no OpenGL.

#include <SDL_rect.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/runtime/RuntimeOptions.h"

struct SDL_Window;
struct __GLsync;  // OpenGL's fence (GLsync)

namespace engine {

class GlWindow {
 public:
  GlWindow(const std::string& title, int width, int height);
  ~GlWindow();
  /// Names the window's class for docks and task switchers through the environment, which SDL
  /// reads. Changing the environment while another thread reads it (the fonts' library does) is
  /// unsafe, so this is called before any other thread starts; the constructor calls it too.
  static void nameInEnvironment();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  /// Pixels of the drawing area (more than windowSize on a high-DPI screen).
  Vector2 drawableSize() const;
  /// The window's size in the units mouse positions come in.
  Vector2 windowSize() const;
  /// Shows the frame drawn and marks where its drawing ends in the driver's queue.
  void swap();
  /// Waits until fewer than kFramesInFlight frames swapped are still being drawn. Called before
  /// drawing the next one (and by swap), it bounds the driver's queue. A driver that returns from the swap at once (a software renderer, the
  /// offscreen driver) would otherwise pile frames up, each holding its memory, and then stall
  /// for seconds to catch up.
  void waitForDrawn();
  /// Frames swapped and not yet known to be drawn.
  std::size_t framesInFlight() const { return drawn_.size(); }
  /// Waits for the display's refresh on swap, or not (measurements and scripted runs).
  void setVsync(bool on);
  /// A second after a switch to the whole screen, makes sure the window is the display's size
  /// (called once a frame). Without a window manager nobody carries out the switch on X11: SDL
  /// would lay the picture out for the display's size in a window that kept its old one
  /// (cropped, with clicks landing beside the buttons), so the window is sized and placed here
  /// instead, and put back the same way when it leaves the whole screen.
  void followSwitch();
  /// Gives the window the picture of a PNG file as its icon (logged when it cannot be read).
  void setIcon(const std::filesystem::path& png);
  void toggleFullscreen();
  bool fullscreen() const;
  /// Shown and not minimised: there is something to draw for.
  bool visible() const;
  /// Seconds between two refreshes of the display the window is on (1/60 when it does not say).
  double refreshSeconds() const;
  uint32_t id() const;
  /// The OpenGL renderer's name, for the log.
  std::string rendererName() const;

  /// Frames swapped that may still be in the driver's queue while the next one is drawn. With
  /// two, a software renderer's threads still draw the last frame while the game hands over the
  /// next one (which it does on its own thread), instead of waiting for it.
  static constexpr std::size_t kFramesInFlight = 2;
  /// The desktop entry's name (packaging/), which the window's class matches.
  static constexpr const char* kDesktopId = "io.github.convoygame.Convoy";
  static constexpr int kMinimumWidth = kLeastWindowWidth;
  static constexpr int kMinimumHeight = kLeastWindowHeight;

 private:
  struct WindowDestroyer {
    void operator()(SDL_Window* w) const;
  };
  struct ContextDeleter {
    void operator()(void* c) const;
  };
  std::unique_ptr<SDL_Window, WindowDestroyer> window_;
  std::unique_ptr<void, ContextDeleter> context_;
  /// Sizes and places the X window itself (no window manager does); false off X11.
  bool placeByHand(const SDL_Rect& place);
  std::chrono::steady_clock::time_point switchCheckDue_{};
  bool switchCheck_ = false;
  bool wholeByHand_ = false;  // the whole screen was made by placeByHand
  SDL_Rect windowed_{};       // the window's place and size before it went to the whole screen
  struct FenceDeleter {
    void operator()(::__GLsync* f) const;
  };
  // One fence per frame swapped and not yet waited for, oldest first.
  std::deque<std::unique_ptr<::__GLsync, FenceDeleter>> drawn_;
};

}  // namespace engine
