#include "platform/desktop/GlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/desktop/Gl.h"
#include "platform/desktop/RasterThreads.h"

namespace engine {

void GlWindow::WindowDestroyer::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void GlWindow::ContextDeleter::operator()(void* c) const { SDL_GL_DeleteContext(c); }
void GlWindow::FenceDeleter::operator()(GLsync f) const { glDeleteSync(f); }

void GlWindow::nameInEnvironment() {
  // Docks and task switchers match the window to its launcher by its class (X11) or application
  // id (Wayland): the desktop entry's name, as its StartupWMClass says. Set only once: a second
  // setenv could move the environment under a reader on another thread.
  if (!getenv("SDL_VIDEO_X11_WMCLASS")) setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  if (!getenv("SDL_VIDEO_WAYLAND_WMCLASS")) setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
}

GlWindow::GlWindow(const std::string& title, int width, int height) {
  // Touches arrive as touches only, not also as a fake mouse, and the other way round.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  nameInEnvironment();
  SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  }
  // SDL falls back to its drivers without a display when no other one starts: only when asked.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("no display: SDL found only its " + driver + " driver (SDL_VIDEODRIVER=" + driver +
                             " asks for it)");
  }
  // CONVOY_GL=es asks for an OpenGL ES 3.0 context instead, the one the renderer has in a web
  // page, so that the desktop can show what the ES shaders draw.
  const char* api = std::getenv("CONVOY_GL");
  const bool es = api && std::string_view(api) == "es";
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot open a window: " + why);
  }
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
  context_.reset(SDL_GL_CreateContext(window_.get()));
  if (!context_) {
    std::string why = SDL_GetError();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(std::string(es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + why);
  }
  // A software driver has started its raster threads with the context.
  putRasterThreadsBehind();
}

GlWindow::~GlWindow() {
  // The order matters: deleting fences needs the context, the context needs its window, and both
  // need SDL's video part.
  drawn_.clear();
  context_.reset();
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vector2 GlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 GlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void GlWindow::swap() {
  // Makes room before the new fence is added: with a limit of 2, two waiting frames become one,
  // and this swap makes it two again.
  waitForDrawn();
  SDL_GL_SwapWindow(window_.get());
  // Placed after the swap, so the fence signals only once the swap's own commands are done too.
  drawn_.emplace_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
}

void GlWindow::waitForDrawn() {
  while (drawn_.size() >= kFramesInFlight) {
    // The first wait also sends the fence on its way; a wait that goes on for seconds means a
    // lost device, after which there is nothing left to wait for.
    constexpr GLuint64 kSecond = 1000000000;
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    // Gives up on a frame after ten waits of a second each; its fence is dropped whatever the
    // outcome, so the outer loop always ends.
    for (int tries = 0; tries < 10; ++tries) {
      GLenum r = glClientWaitSync(drawn_.front().get(), flags, kSecond);
      if (r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED || r == GL_WAIT_FAILED) break;
      flags = 0;
    }
    drawn_.pop_front();
  }
}

void GlWindow::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

// SDL's desktop full-screen flag contains this bit, so the test covers both kinds of full screen.
bool GlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0; }

bool GlWindow::visible() const {
  return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

double GlWindow::refreshSeconds() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return 1.0 / mode.refresh_rate;
  }
  return 1.0 / 60.0;
}

void GlWindow::toggleFullscreen() {
  bool whole = !fullscreen();
  if (whole) {
    SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_.get(), &windowed_.w, &windowed_.h);
  }
  if (SDL_SetWindowFullscreen(window_.get(), whole ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::warning(std::string("window: cannot switch to ") + (whole ? "full screen: " : "a window: ") + SDL_GetError());
    return;
  }
  Log::info(whole ? "window: full screen" : "window: windowed");
  if (!whole && wholeByHand_) {
    // Nobody else will put the window back either.
    wholeByHand_ = false;
    SDL_SetWindowSize(window_.get(), windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
    placeByHand(windowed_);
    return;
  }
  // A window manager answers within milliseconds; a second later, nobody will.
  switchCheck_ = true;
  switchCheckDue_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
}

bool GlWindow::placeByHand(const SDL_Rect& place) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_.get(), &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, place.x, place.y, static_cast<unsigned>(place.w),
                    static_cast<unsigned>(place.h));
  XFlush(info.info.x11.display);
  Log::info("window: no window manager carried out the switch; the window is made " + std::to_string(place.w) + "x" +
            std::to_string(place.h) + " at (" + std::to_string(place.x) + ", " + std::to_string(place.y) + ") itself");
  return true;
}

void GlWindow::followSwitch() {
  if (!switchCheck_ || std::chrono::steady_clock::now() < switchCheckDue_) return;
  switchCheck_ = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!fullscreen() || !SDL_GetWindowWMInfo(window_.get(), &info) || info.subsystem != SDL_SYSWM_X11) return;
  XWindowAttributes real{};
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &real)) return;
  SDL_Rect want{};
  SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_.get()), 0), &want);
  if (real.width == want.w && real.height == want.h) return;
  wholeByHand_ = placeByHand(want);
}

void GlWindow::setIcon(const std::filesystem::path& png) {
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(png.c_str(), &w, &h, &channels, 4), stbi_image_free);
  if (!pixels) {
    Log::warning("window: no icon, " + png.string() + " cannot be read");
    return;
  }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (surface) SDL_SetWindowIcon(window_.get(), surface.get());
}

uint32_t GlWindow::id() const { return SDL_GetWindowID(window_.get()); }

std::string GlWindow::rendererName() const {
  // glGetString gives null on an error, such as no current context, and a std::string must not be
  // built from null.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
}

}  // namespace engine
