#pragma once
// The device of the desktop window: vibration is a short camera shake, addresses open in the
// desktop's browser, the video plays in the window. It reports neither Android nor iOS.

#include <functional>
#include <string>

#include "platform/core/Device.h"

namespace engine {

class Engine;

class DesktopDevice : public Device {
 public:
  DesktopDevice(Engine& engine, std::function<void()> shake, std::function<VideoResult(const std::string&)> video,
                int graphicsMemoryMegabytes)
      : engine_(engine), shake_(std::move(shake)), video_(std::move(video)), graphicsMemory_(graphicsMemoryMegabytes) {}

  RuntimePlatform platform() const override { return RuntimePlatform::Desktop; }
  void vibrate() override;
  void openUrl(const std::string& url) override;
  void quit() override;
  VideoResult playFullScreenVideo(const std::string& assetPath) override;
  int graphicsMemoryMegabytes() const override { return graphicsMemory_; }
  std::filesystem::path persistentDataPath() const override;
  std::filesystem::path dataPath() const override;
  void setFullScreen(bool whole) override {
    if (setFullScreen_) setFullScreen_(whole);
  }
  bool fullScreen() const override { return fullScreen_ && fullScreen_(); }
  /// How the window switches to the whole screen and back, and tells which it is.
  void handleFullScreen(std::function<void(bool)> set, std::function<bool()> get) {
    setFullScreen_ = std::move(set);
    fullScreen_ = std::move(get);
  }

 private:
  Engine& engine_;
  std::function<void()> shake_;
  std::function<VideoResult(const std::string&)> video_;
  int graphicsMemory_;
  std::function<void(bool)> setFullScreen_;
  std::function<bool()> fullScreen_;
};

}  // namespace engine
