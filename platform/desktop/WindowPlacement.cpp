/*
 * Carries a window's place, size and full-screen state between a WindowSettings and the live SDL
 * window, which both functions look up by the GlWindow's id, doing nothing when there is none.
 */
#include "platform/desktop/WindowPlacement.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/desktop/GlWindow.h"

namespace engine {
namespace {

/// A window of `width` x `height` placed at (x, y) lies whole on one of the displays.
bool onSomeDisplay(int x, int y, int width, int height) {
  // The far edges may touch the display's own: 1280 wide at x = 640 fits a 1920 wide display
  // starting at 0, x = 641 does not. A window spanning two displays fails on both.
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x + width <= r.x + r.w && y + height <= r.y + r.h) {
      return true;
    }
  }
  return false;
}

}  // namespace

void applyPlacement(GlWindow& window, const WindowSettings& settings) {
  SDL_Window* w = SDL_GetWindowFromID(window.id());
  if (!w) return;
  if (settings.x && settings.y) {
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    if (onSomeDisplay(*settings.x, *settings.y, width, height)) {
      SDL_SetWindowPosition(w, *settings.x, *settings.y);
    } else {
      Log::info("window: the last place (" + std::to_string(*settings.x) + ", " + std::to_string(*settings.y) +
                ") does not lie whole on any display now; the window is placed afresh");
    }
  }
  // A toggle, so it is asked for only when the states differ; otherwise it would leave full
  // screen.
  if (settings.fullScreen && !window.fullscreen()) window.toggleFullscreen();
}

void capturePlacement(const GlWindow& window, WindowSettings& settings) {
  SDL_Window* w = SDL_GetWindowFromID(window.id());
  if (!w) return;
  settings.fullScreen = window.fullscreen();
  // The size and place stored earlier stay, as those of a minimised or filled screen are no window
  // to come back to.
  if (settings.fullScreen || (SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &width, &height);
  settings.x = x;
  settings.y = y;
  if (width >= WindowSettings::kSmallest && height >= WindowSettings::kSmallest) {
    settings.width = width;
    settings.height = height;
  }
}

}  // namespace engine
