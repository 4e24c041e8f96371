#pragma once
// The SDL window with its OpenGL 3.3 core context: resizable, with a minimum size, high-DPI aware,
// switchable between a window and the whole screen. Construction throws std::runtime_error with
// SDL's reason when there is no display or no OpenGL.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "platform/core/Vector2.h"

struct SDL_Window;
struct __GLsync;  // OpenGL's fence (GLsync)

namespace engine {

class GlWindow {
 public:
  GlWindow(const std::string& title, int width, int height);
  ~GlWindow();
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
  void toggleFullscreen();
  bool fullscreen() const;
  uint32_t id() const;
  /// The OpenGL renderer's name, for the log.
  std::string rendererName() const;

  /// Frames swapped that may still be in the driver's queue while the next one is drawn. With
  /// two, a software renderer's threads still draw the last frame while the game hands over the
  /// next one (which it does on its own thread), instead of waiting for it.
  static constexpr std::size_t kFramesInFlight = 2;
  static constexpr int kMinimumWidth = 480;
  static constexpr int kMinimumHeight = 320;

 private:
  struct WindowDestroyer {
    void operator()(SDL_Window* w) const;
  };
  struct ContextDeleter {
    void operator()(void* c) const;
  };
  std::unique_ptr<SDL_Window, WindowDestroyer> window_;
  std::unique_ptr<void, ContextDeleter> context_;
  struct FenceDeleter {
    void operator()(::__GLsync* f) const;
  };
  // One fence per frame swapped and not yet waited for, oldest first.
  std::deque<std::unique_ptr<::__GLsync, FenceDeleter>> drawn_;
};

}  // namespace engine
