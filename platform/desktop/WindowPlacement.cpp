/*
 * Carries a window's state between SDL and the saved settings, in both directions. Both functions
 * look the SDL window up by its id and do nothing if it is gone.
 */
#include "platform/desktop/WindowPlacement.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/desktop/GlWindow.h"

namespace engine {
namespace {

/// A window placed at (x, y) keeps its title bar on a display.
bool onSomeDisplay(int x, int y) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    // The 40 pixel margin keeps a corner that can be grabbed: on a 1920x1080 display at (0, 0), x
    // may be 0 to 1879 and y 0 to 1039.
    if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w - 40 && y < r.y + r.h - 40) {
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
    if (onSomeDisplay(*settings.x, *settings.y)) {
      SDL_SetWindowPosition(w, *settings.x, *settings.y);
    } else {
      Log::info("window: the last place (" + std::to_string(*settings.x) + ", " + std::to_string(*settings.y) +
                ") is on no display now; the window is placed afresh");
    }
  }
  // The call flips the state, so it must not be made when the window already fills the screen.
  if (settings.fullScreen && !window.fullscreen()) window.toggleFullscreen();
}

void capturePlacement(const GlWindow& window, WindowSettings& settings) {
  SDL_Window* w = SDL_GetWindowFromID(window.id());
  if (!w) return;
  settings.fullScreen = window.fullscreen();
  // The place and size of such a window are not those to come back to, so the earlier values stay
  // in the settings.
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
