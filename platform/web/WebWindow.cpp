#include "platform/web/WebWindow.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <stdexcept>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WindowSettings.h"
#include "platform/desktop/BackBuffer.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/Gl.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/SdlGamepad.h"
#include "platform/desktop/SdlKeys.h"
#include "platform/desktop/SdlLibrary.h"
#include "platform/desktop/SdlPointerEvents.h"
#include "platform/desktop/WindowRenderers.h"
#include "platform/web/WebDevice.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/ui/UiPointer.h"

namespace engine {

void WebWindow::WindowDestroyer::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void WebWindow::ContextDeleter::operator()(void* c) const { SDL_GL_DeleteContext(c); }

WebWindow::WebWindow(const RuntimeOptions& options) : width_(options.windowWidth), height_(options.windowHeight) {}

WebWindow::~WebWindow() { close(); }

bool WebWindow::open(Engine& engine, UiPointer& pointer) {
  engine_ = &engine;
  pointer_ = &pointer;
  sdl_ = std::make_unique<SdlLibrary>();
  try {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    // WebGL 2 is OpenGL ES 3.0: the renderer's programs take their ES version line from it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Touches stay touches: SDL would also make mouse events of them, and the pointer would get
    // every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    window_.reset(SDL_CreateWindow("Convoy", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width_, height_,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
    if (!window_) throw std::runtime_error(std::string("no canvas: ") + SDL_GetError());
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) throw std::runtime_error(std::string("no WebGL 2: ") + SDL_GetError());
    followPage();
    // The low picture quality, made for small machines: a phone's WebGL is one.
    renderers_ = std::make_unique<WindowRenderers>(engine.config().assetsDir, FontAtlas::bake(), RenderQuality::Low);
  } catch (const std::exception& e) {
    Log::error(std::string("window: ") + e.what());
    close();
    return false;
  }
  Log::info(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  try {
    audio_ = std::make_unique<MixerAudio>(engine.config().assetsDir);
    engine.setAudio(audio_.get());
  } catch (const std::exception& e) {
    Log::warning(std::string("audio: ") + e.what() + "; playing without sound");
  }
  gamepad_ = std::make_unique<SdlGamepad>(engine.input().gamepad());
  // No video in the page: the splash goes on to the menu as after a video that cannot play.
  // Graphics memory is not told by a browser; a phone's middling figure.
  device_ = std::make_unique<WebDevice>(
      engine, [this] { renderers_->scene().shake(); }, [](const std::string&) { return VideoResult::Failed; }, 512);
  engine.setDevice(device_.get());
  return true;
}

void WebWindow::close() {
  if (engine_) {
    engine_->setAudio(nullptr);
    engine_->setDevice(nullptr);
  }
  device_.reset();
  gamepad_.reset();
  audio_.reset();
  renderers_.reset();
  context_.reset();
  window_.reset();
  sdl_.reset();
  engine_ = nullptr;
  pointer_ = nullptr;
}

void WebWindow::followPage() {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  double ratio = emscripten_get_device_pixel_ratio();
  int w = std::max(1, static_cast<int>(cssWidth * ratio)), h = std::max(1, static_cast<int>(cssHeight * ratio));
  int now = 0, nowH = 0;
  emscripten_get_canvas_element_size("#canvas", &now, &nowH);
  if (w == now && h == nowH) return;
  // SDL sizes the canvas element; the page's style, not a size SDL may pin on the element, keeps it
  // filling the window, so that it follows the window's next change too.
  SDL_SetWindowSize(window_.get(), w, h);
  EM_ASM({
    Module.canvas.style.removeProperty('width');
    Module.canvas.style.removeProperty('height');
  });
}

Vector2 WebWindow::screenSize() const {
  if (!window_) return {static_cast<float>(width_), static_cast<float>(height_)};
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void WebWindow::onFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (audio_) focused ? audio_->resumeAll() : audio_->pauseAll();
  if (!focused) {
    if (WindowSettings::load(engine_->prefs()).pauseInBackground) engine_->input().loseFocus();
    pointer_->cancelAll();
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
      if (engine_->input().key(static_cast<Key>(k))) engine_->input().releaseKey(static_cast<Key>(k));
    }
    pointerEvents_.forgetFingers();
  }
  Log::info(focused ? "page: in front again, sound on" : "page: hidden, sound held");
}

void WebWindow::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat) {
        if (auto key = sdlKey(e.key.keysym.sym)) engine_->input().pressPhysicalKey(*key);
      }
      break;
    case SDL_KEYUP:
      if (auto key = sdlKey(e.key.keysym.sym)) engine_->input().releasePhysicalKey(*key);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN) onFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_SHOWN) onFocus(true);
      break;
    default: break;
  }
}

bool WebWindow::pollEvents() {
  if (!window_) return false;
  followPage();
  // A first-person view asks for the pointer lock, which the browser grants on a click. Not while
  // the player plays by touch: a finger turns the view on the look pad, and there is no mouse
  // pointer to lock (a browser refuses the request with an error unless a click asked for it).
  bool captured = engine_->input().mouseCaptureWanted() && focused_ && !playingByTouch_;
  if (captured != (SDL_GetRelativeMouseMode() == SDL_TRUE)) {
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    if (!captured) {
      engine_->input().releaseKey(Key::MouseLeft);
      engine_->input().releaseKey(Key::MouseRight);
    }
  }
  // SDL gives mouse positions in the canvas's CSS pixels, fingers as shares of it.
  Vector2 drawable = screenSize();
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_.get(), &windowW, &windowH);
  Vector2 mouseScale{windowW > 0 ? drawable.x / static_cast<float>(windowW) : 1.0f,
                     windowH > 0 ? drawable.y / static_cast<float>(windowH) : 1.0f};
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_FINGERDOWN) playingByTouch_ = true;
    if ((e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) ||
        (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID && !captured)) {
      playingByTouch_ = false;
    }
    if (gamepad_->handle(e)) continue;
    if (pointerEvents_.handle(e, engine_->input(), *pointer_, captured, mouseScale, drawable)) continue;
    handle(e);
  }
  gamepad_->poll();
  return true;
}

void WebWindow::addScriptCommands(ScriptRunner& runner) {
  runner.addExtension([this](ScriptRunner::CommandContext& ctx) {
    return gamepad_ && gamepad_->scriptCommand(ctx.words, ctx.error, ctx.failure);
  });
}

void WebWindow::render() {
  if (!window_) return;
  Vector2 size = screenSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // The browser shows the canvas as it was drawn in this animation frame, and clears it for the
  // next: every frame is drawn whole.
  renderers_->update(*engine_, size);
  if (preparedLoads_ != engine_->sceneLoads()) {
    preparedLoads_ = engine_->sceneLoads();
    renderers_->prepare(*engine_, w, h);
  }
  renderers_->draw(*engine_, w, h);
}

void WebWindow::present() {
  if (!window_) return;
  bool listening = false;
  for (AudioListener* l : engine_->liveComponents<AudioListener>()) listening = listening || l->isActiveAndEnabled();
  if (audio_) audio_->setMuted(!listening);
  // The browser shows the frame when the callback returns; there is no swap to wait for.
}

bool WebWindow::screenshot(const std::filesystem::path& file, std::string& error) {
  if (!window_) {
    error = "the page's canvas is gone";
    return false;
  }
  // Drawn again and read back in the same callback, before the browser clears the canvas.
  render();
  Vector2 size = screenSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (!PngFile::write(file, w, h, readBackBuffer(w, h), error)) return false;
  Log::info("screenshot " + file.string());
  return true;
}

namespace {

struct PagePlay {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<WebWindow> window;
};

void playFrame(void* arg) {
  auto* play = static_cast<PagePlay*>(arg);
  if (std::optional<int> rc = play->runtime->windowedFrame()) {
    emscripten_cancel_main_loop();
    Log::info("page: play ended with code " + std::to_string(*rc));
    std::unique_ptr<PagePlay> done(play);
    emscripten_force_exit(*rc);
  }
}

}  // namespace

int playInPage(std::unique_ptr<Runtime> runtime, const RuntimeOptions& options) {
  // Both live on the heap for as long as the page plays: main's stack is gone once the browser
  // calls the frames.
  auto play = std::make_unique<PagePlay>();
  play->runtime = std::move(runtime);
  play->window = std::make_unique<WebWindow>(options);
  play->runtime->prepareFirstScene();
  if (int rc = play->runtime->beginWindowed(*play->window); rc != 0) return rc;
  // 0 frames a second: the browser's animation frames set the pace.
  emscripten_set_main_loop_arg(playFrame, play.release(), 0, 1);
  return 0;  // not reached: the loop unwinds main's stack
}

}  // namespace engine
