#pragma once
// The game's window on the desktop: SDL2 with OpenGL 3.3, our renderer for the scene, Dear ImGui's
// draw lists for the user interface, SDL2_mixer for sound and FFmpeg for the video. The runtime's
// frame loop drives it through WindowBackend. F11 and Alt+Enter switch to the whole screen and
// back; Escape and the mouse's back button are the device's back key; in the background the
// game's sound is held, and with no enabled audio listener in the scenes nothing is heard.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/Device.h"
#include "platform/runtime/RuntimeOptions.h"
#include "platform/core/WindowBackend.h"
#include "platform/desktop/SdlPointerEvents.h"

namespace engine {

class DesktopDevice;
class GlWindow;
class MixerAudio;
class SdlGamepad;
class SdlLibrary;
class WindowRenderers;

class DesktopWindow : public WindowBackend {
 public:
  explicit DesktopWindow(const RuntimeOptions& options);
  ~DesktopWindow() override;
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool open(Engine& engine, UiPointer& pointer) override;
  bool pollEvents() override;
  void render() override;
  void present() override;
  bool screenshot(const std::filesystem::path& file, std::string& error) override;
  Vector2 screenSize() const override;
  void close() override;
  void addScriptCommands(ScriptRunner& runner) override;
  void showMessage(const std::string& title, const std::string& text) override;

  /// Plays a video (a path under the assets folder) over the window; returns when it is done.
  VideoResult playVideo(const std::string& assetPath);
  /// Sound, or null when there is no sound device.
  MixerAudio* audio() { return audio_.get(); }
  /// Frames drawn and shown so far: a frame that would look like the one before, or that nobody
  /// could see (a hidden or minimised window), is not drawn.
  uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  void onFocus(bool focused);
  void followListener();
  /// Keeps the window's size, place and full-screen state for the next start.
  void keepPlacement();
  /// Readies a scene that came in after the frame was drawn (SceneRenderer::prepare).
  void prepareNewScene();
  /// In play, frames come no more often than the display shows them: the swap waits for the
  /// display where the driver does that (vsync), and this waits where it does not.
  void pace();
  /// Builds the scene's renderer again when the kept quality changed (the settings panel).
  void followQuality();

  int width_;
  int height_;
  bool sizeGiven_;
  std::optional<RenderQuality> qualityGiven_;  // --quality, kept for the next runs
  std::string qualityKept_;                     // Window.Quality as the picture last followed it
  bool vsync_;
  Engine* engine_ = nullptr;
  UiPointer* pointer_ = nullptr;
  std::unique_ptr<SdlLibrary> sdl_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<WindowRenderers> renderers_;
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<SdlGamepad> gamepad_;
  std::unique_ptr<DesktopDevice> device_;
  SdlPointerEvents pointerEvents_;
  bool focused_ = true;
  bool listening_ = true;
  uint64_t drawnLoads_ = 0;  // Engine::sceneLoads() when the scene was last drawn or readied
  // A frame is drawn only when it would look different from the last one shown.
  bool redraw_ = true;        // whatever it looks like (first frame, exposed, shown again, video)
  bool drawn_ = false;        // this frame was drawn, to be shown
  uint64_t uiPicture_ = 0;    // UiRenderer::build's number for the last frame
  Vector2 drawnSize_;
  uint64_t framesDrawn_ = 0;
  double refreshSeconds_ = 1.0 / 60.0;
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace engine
