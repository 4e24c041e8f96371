#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/desktop/BackBuffer.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/Gl.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/QualityProbe.h"
#include "platform/desktop/SdlGamepad.h"
#include "platform/desktop/SdlKeys.h"
#include "platform/desktop/SdlPointerEvents.h"
#include "platform/desktop/SdlLibrary.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/desktop/WindowRenderers.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/TextFormat.h"
#include "platform/desktop/VideoPlayer.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/ui/UiPointer.h"

namespace engine {
namespace {

/// Graphics memory as the driver tells it (NVIDIA and AMD extensions); otherwise a middling
/// figure, since software renderers and Mesa's core profile do not say.
int graphicsMemoryMegabytes() {
  constexpr int kUnknown = 1024;
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    std::string ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (ext == "GL_NVX_gpu_memory_info") {
      GLint kb = 0;
      glGetIntegerv(0x9047, &kb);  // dedicated video memory, in kilobytes
      if (kb > 0) return kb / 1024;
    } else if (ext == "GL_ATI_meminfo") {
      GLint kb[4] = {};
      glGetIntegerv(0x87FC, kb);  // free texture memory, in kilobytes
      if (kb[0] > 0) return kb[0] / 1024;
    }
  }
  return kUnknown;
}

}  // namespace

DesktopWindow::DesktopWindow(const RuntimeOptions& options)
    : width_(options.windowWidth), height_(options.windowHeight), sizeGiven_(options.windowSizeGiven),
      qualityGiven_(options.quality),
      vsync_(!options.frameStats && !options.frameTimeGiven) {}

DesktopWindow::~DesktopWindow() { close(); }

void DesktopWindow::showMessage(const std::string& title, const std::string& text) {
  // With the video subsystem up SDL draws the dialog with the display's own driver (X11); without
  // it, it may try a helper program that is not there. With no display at all it fails, and the
  // words stay on standard error alone.
  const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0) {
    Log::warning("window: the message cannot be shown: " + std::string(SDL_GetError()));
  }
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::open(Engine& engine, UiPointer& pointer) {
  engine_ = &engine;
  pointer_ = &pointer;
  sdl_ = std::make_unique<SdlLibrary>();
  WindowSettings kept = WindowSettings::load(engine.prefs());
  // A size kept from an earlier run wins over the first size, not over --window-size.
  if (!sizeGiven_ && engine.prefs().has(WindowSettings::kWidthKey)) {
    width_ = kept.width;
    height_ = kept.height;
  }
  if (qualityGiven_ && *qualityGiven_ != kept.quality) {
    kept.quality = *qualityGiven_;
    kept.save(engine.prefs());
  }
  // With no quality kept or asked for (the first start), a few test frames choose one.
  bool measureQuality = !qualityGiven_ && !engine.prefs().has(WindowSettings::kQualityKey);
  // The fonts are rasterised on another thread while the window and its OpenGL context open; the
  // environment is settled first, as the fonts' library reads it on that thread.
  GlWindow::nameInEnvironment();
  std::future<FontAtlas> fonts = std::async(std::launch::async, FontAtlas::bake);
  try {
    window_ = std::make_unique<GlWindow>("Convoy", width_, height_);
    window_->setIcon(engine.config().assetsDir / "ui" / "icon.png");
    applyPlacement(*window_, kept);
    window_->setVsync(vsync_);
    refreshSeconds_ = window_->refreshSeconds();
    if (measureQuality) {
      // A test that cannot run leaves the first quality, and the game plays on.
      try {
        QualityProbe::Result probe = QualityProbe::measure(width_, height_);
        kept.quality = probe.quality;
        engine.prefs().setString(WindowSettings::kQualityKey, renderQualityName(kept.quality));
        Log::info("window: first start: a test frame took " +
                  formatFloat(std::round(static_cast<float>(probe.frameMs) * 10.0f) / 10.0f) + " ms at " +
                  std::to_string(width_) + " x " + std::to_string(height_) + "; the picture's quality is " +
                  std::string(renderQualityName(kept.quality)) + " (kept; Settings changes it)");
      } catch (const std::exception& e) {
        Log::warning(std::string("window: the first start's test frames cannot be drawn: ") + e.what() +
                     "; the picture's quality is " + std::string(renderQualityName(kept.quality)));
      }
    }
    qualityKept_ = renderQualityName(kept.quality);
    renderers_ = std::make_unique<WindowRenderers>(engine.config().assetsDir, fonts.get(), kept.quality);
  } catch (const std::exception& e) {
    Log::error(std::string("window: ") + e.what());
    close();
    return false;
  }
  Log::info("window: " + window_->rendererName() + ", video driver " + SDL_GetCurrentVideoDriver());
  try {
    audio_ = std::make_unique<MixerAudio>(engine.config().assetsDir);
    engine.setAudio(audio_.get());
  } catch (const std::exception& e) {
    Log::warning(std::string("audio: ") + e.what() + "; playing without sound");
  }
  gamepad_ = std::make_unique<SdlGamepad>(engine.input().gamepad());
  device_ = std::make_unique<DesktopDevice>(
      engine,
      [this] {
        renderers_->scene().shake();
        gamepad_->rumble();
      },
      [this](const std::string& path) { return playVideo(path); },
      graphicsMemoryMegabytes());
  device_->handleFullScreen(
      [this](bool whole) {
        if (window_ && window_->fullscreen() != whole) window_->toggleFullscreen();
        keepPlacement();
      },
      [this] { return window_ && window_->fullscreen(); });
  engine.setDevice(device_.get());
  return true;
}

void DesktopWindow::keepPlacement() {
  if (!window_ || !engine_) return;
  // Starts from the stored settings, so that a field capturePlacement leaves alone is written back
  // as it was.
  WindowSettings kept = WindowSettings::load(engine_->prefs());
  capturePlacement(*window_, kept);
  kept.save(engine_->prefs());
}

void DesktopWindow::close() {
  keepPlacement();
  if (engine_) {
    engine_->setAudio(nullptr);
    engine_->setDevice(nullptr);
  }
  // Graphics objects go while their context is still there; SDL itself goes last.
  device_.reset();
  gamepad_.reset();
  audio_.reset();
  renderers_.reset();
  window_.reset();
  sdl_.reset();
  engine_ = nullptr;
  pointer_ = nullptr;
}

// Before opening and after closing this is the requested size, in place of the real drawing area.
Vector2 DesktopWindow::screenSize() const {
  return window_ ? window_->drawableSize() : Vector2{static_cast<float>(width_), static_cast<float>(height_)};
}

void DesktopWindow::onFocus(bool focused) {
  // Only a change counts, so a repeated focus event does not pause, resume or log twice.
  if (focused == focused_) return;
  focused_ = focused;
  if (audio_) focused ? audio_->resumeAll() : audio_->pauseAll();
  if (!focused) {
    // Read from the store at each loss of focus, so a change made during play counts from the next
    // one.
    if (WindowSettings::load(engine_->prefs()).pauseInBackground) engine_->input().loseFocus();
    // Nothing stays held while the player is away.
    pointer_->cancelAll();
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
      if (engine_->input().key(static_cast<Key>(k))) engine_->input().releaseKey(static_cast<Key>(k));
    }
  }
  Log::info(focused ? "window: in front again, sound on" : "window: in the background, sound held");
}

bool DesktopWindow::pollEvents() {
  if (!window_) return false;
  Input& input = engine_->input();
  Vector2 drawable = window_->drawableSize();
  // A first-person view captures the mouse: the cursor hides, motion turns the view and the
  // buttons fire and aim instead of clicking the user interface.
  bool captured = input.mouseCaptureWanted() && focused_;
  if (captured != (SDL_GetRelativeMouseMode() == SDL_TRUE)) {
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    if (!captured) {
      input.releaseKey(Key::MouseLeft);
      input.releaseKey(Key::MouseRight);
    }
  }
  SDL_Event e;
  Vector2 w = window_->windowSize();
  Vector2 mouseScale{w.x > 0 ? drawable.x / w.x : 1.0f, w.y > 0 ? drawable.y / w.y : 1.0f};
  while (SDL_PollEvent(&e)) {
    if (gamepad_->handle(e)) continue;
    if (pointerEvents_.handle(e, input, *pointer_, captured, mouseScale, drawable)) continue;
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
          window_->toggleFullscreen();
          keepPlacement();
        }
        if (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)) break;
        // The player's keyboard goes through the key bindings (the controls screen).
        if (auto key = sdlKey(k)) input.pressPhysicalKey(*key);
        break;
      }
      case SDL_KEYUP:
        if (auto key = sdlKey(e.key.keysym.sym)) input.releasePhysicalKey(*key);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) onFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) onFocus(true);
        // What was on show may be gone (uncovered, shown again, resized, on another display).
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_MOVED) {
          redraw_ = true;
        }
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          refreshSeconds_ = window_->refreshSeconds();
        }
        break;
      default: break;
    }
  }
  gamepad_->poll();
  window_->followSwitch();
  return true;
}

void DesktopWindow::addScriptCommands(ScriptRunner& runner) {
  runner.addExtension([this](ScriptRunner::CommandContext& ctx) {
    // Commands are added before the window opens, when there is no gamepad yet; the command is
    // then reported as not taken. The callback keeps this object's pointer, so the object must
    // still exist whenever it runs.
    return gamepad_ && gamepad_->scriptCommand(ctx.words, ctx.error, ctx.failure);
  });
}

void DesktopWindow::render() {
  if (!window_) return;
  Vector2 size = window_->drawableSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // The frame is worked out whole (cheap) and drawn (dear, for a software renderer) only when it
  // would differ from the one on show: an idle menu or a paused level costs next to nothing.
  followQuality();
  WindowRenderers::Update update = renderers_->update(*engine_, size);
  bool still = !redraw_ && !update.scene && !update.rain && !update.effects && update.ui == uiPicture_ &&
               size == drawnSize_ &&
               drawnLoads_ == engine_->sceneLoads();
  uiPicture_ = update.ui;
  drawnSize_ = size;
  drawn_ = false;
  if (still) return;
  if (!window_->visible()) {
    // Nobody sees it; it is drawn afresh when it shows again.
    redraw_ = true;
    return;
  }
  window_->waitForDrawn();
  renderers_->draw(*engine_, w, h);
  drawnLoads_ = engine_->sceneLoads();
  redraw_ = false;
  drawn_ = true;
  ++framesDrawn_;
}

void DesktopWindow::followQuality() {
  // The settings panel keeps the player's choice; the picture follows it from the next frame.
  if (!engine_->hasPrefs()) return;
  std::string kept = engine_->prefs().getString(WindowSettings::kQualityKey, qualityKept_);
  if (kept == qualityKept_) return;
  qualityKept_ = kept;
  std::optional<RenderQuality> quality = parseRenderQuality(kept);
  if (!quality || *quality == renderers_->scene().quality()) return;
  try {
    renderers_->setQuality(*quality);
  } catch (const std::exception& e) {
    Log::error("window: the picture cannot change to " + kept + ": " + e.what());
    return;
  }
  Log::info("window: the picture's quality is now " + kept);
  redraw_ = true;
}

void DesktopWindow::pace() {
  if (!vsync_) return;  // measurements and runs at a fixed frame time go as fast as they can
  auto now = std::chrono::steady_clock::now();
  if (now < nextFrame_) {
    std::this_thread::sleep_until(nextFrame_);
    now = nextFrame_;
  }
  // A little short of the refresh, so that where the swap waits for the display, the display
  // sets the pace and this wait never makes a frame miss it.
  nextFrame_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(refreshSeconds_ * 0.97));
}

void DesktopWindow::followListener() {
  bool listening = false;
  // One active, enabled listener in any live scene is enough; with none the result stays false and
  // the sound is muted.
  for (AudioListener* l : engine_->liveComponents<AudioListener>()) listening = listening || l->isActiveAndEnabled();
  // Guards only the log line. The mute state is passed on every frame.
  if (listening != listening_) {
    listening_ = listening;
    Log::info(listening ? "audio: listening" : "audio: no enabled audio listener, nothing is heard");
  }
  if (audio_) audio_->setMuted(!listening);
}

void DesktopWindow::present() {
  if (!window_) return;
  followListener();
  if (drawn_) window_->swap();
  drawn_ = false;
  pace();
  // A scene loaded at the end of this frame is readied while the frame is still being drawn.
  if (engine_->sceneLoads() != drawnLoads_) prepareNewScene();
}

void DesktopWindow::prepareNewScene() {
  drawnLoads_ = engine_->sceneLoads();
  Vector2 size = window_->drawableSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  renderers_->prepare(*engine_, w, h);
}

bool DesktopWindow::screenshot(const std::filesystem::path& file, std::string& error) {
  if (!window_) {
    error = "the window is closed";
    return false;
  }
  // The frame is drawn again, as it stands now, into the back buffer, and read from there: the
  // frames shown are drawn straight to the window, which keeps each one a full-screen copy
  // cheaper than drawing off screen first.
  redraw_ = true;
  uint64_t shown = framesDrawn_;
  render();
  bool drawn = drawn_;
  // What it drew is not on show and counts as no frame of the player's: the next frame is drawn
  // and shown whatever it looks like (a script may have moved something just before).
  redraw_ = true;
  drawn_ = false;
  framesDrawn_ = shown;
  if (!drawn) {
    error = "the window is hidden or minimised";
    return false;
  }
  Vector2 size = window_->drawableSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (!PngFile::write(file, w, h, readBackBuffer(w, h), error)) return false;
  Log::info("screenshot " + file.string());
  return true;
}

VideoResult DesktopWindow::playVideo(const std::string& assetPath) {
  if (!window_) return VideoResult::Failed;
  VideoPlayer player(*window_, renderers_->ui(), audio_.get());
  auto poll = [this]() {
    SDL_Event e;
    VideoPlayer::WindowEvent result = VideoPlayer::WindowEvent::None;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: return VideoPlayer::WindowEvent::Quit;
        case SDL_KEYDOWN:
          if (!e.key.repeat) result = VideoPlayer::WindowEvent::Cancel;
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: result = VideoPlayer::WindowEvent::Cancel; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) onFocus(false);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) onFocus(true);
          break;
        default: break;
      }
    }
    return result;
  };
  bool quit = false;
  redraw_ = true;  // the video drew over the last frame
  VideoResult result = player.play(AssetPath::resolve(engine_->config().assetsDir, assetPath), poll, [this] { return focused_; }, quit);
  if (quit) engine_->quit();
  // The press that skipped the video must not also click what lies below: its release, queued
  // or still to come, finds nothing held.
  SDL_FlushEvents(SDL_KEYUP, SDL_KEYUP);
  SDL_FlushEvents(SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONUP);
  SDL_FlushEvents(SDL_FINGERUP, SDL_FINGERUP);
  return result;
}

}  // namespace engine
