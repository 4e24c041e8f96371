#pragma once
// The game in a web page: SDL2 (Emscripten's HTML5 backend) with a WebGL 2 context, drawn by the
// desktop's renderer through its OpenGL ES 3.0 shaders, the desktop's Dear ImGui draw lists for
// the user interface and SDL2_mixer on Web Audio for sound. The browser's mouse, keyboard and
// touch events come through SDL as on the desktop. There is no video: the splash goes straight
// on to the menu. The canvas follows the size of the page.

#include <memory>

#include "platform/core/WindowBackend.h"
#include "platform/desktop/SdlPointerEvents.h"
#include "platform/runtime/RuntimeOptions.h"

struct SDL_Window;

namespace engine {

class WebDevice;
class MixerAudio;
class SdlGamepad;
class SdlLibrary;
class WindowRenderers;

class WebWindow : public WindowBackend {
 public:
  explicit WebWindow(const RuntimeOptions& options);
  ~WebWindow() override;
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  bool open(Engine& engine, UiPointer& pointer) override;
  bool pollEvents() override;
  void render() override;
  void present() override;
  bool screenshot(const std::filesystem::path& file, std::string& error) override;
  Vector2 screenSize() const override;
  void close() override;
  void addScriptCommands(ScriptRunner& runner) override;

 private:
  /// Gives the canvas as many pixels as the page shows it with.
  void followPage();
  void onFocus(bool focused);
  /// Keys and the page going out of sight and back.
  void handle(const ::SDL_Event& e);

  int width_;
  int height_;
  Engine* engine_ = nullptr;
  UiPointer* pointer_ = nullptr;
  std::unique_ptr<SdlLibrary> sdl_;
  struct WindowDestroyer {
    void operator()(SDL_Window* w) const;
  };
  struct ContextDeleter {
    void operator()(void* c) const;
  };
  std::unique_ptr<SDL_Window, WindowDestroyer> window_;
  std::unique_ptr<void, ContextDeleter> context_;
  std::unique_ptr<WindowRenderers> renderers_;
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<SdlGamepad> gamepad_;
  std::unique_ptr<WebDevice> device_;
  SdlPointerEvents pointerEvents_;
  bool focused_ = true;
  bool playingByTouch_ = false;  // the last pointer to come down was a finger
  uint64_t preparedLoads_ = 0;  // Engine::sceneLoads() when the scene was last readied
};

/// Plays `runtime` in a WebWindow, one frame per animation frame of the browser; returns at once
/// (the page goes on calling the frames), or with the exit code when play cannot start.
int playInPage(std::unique_ptr<class Runtime> runtime, const RuntimeOptions& options);

}  // namespace engine
