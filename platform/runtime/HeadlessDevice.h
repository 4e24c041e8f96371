#pragma once
// The device of a run without a window: every request is logged (scripts can expect the lines)
// and counted (tests can read them); nothing leaves the process.

#include <string>
#include <vector>

#include "platform/core/Device.h"

namespace engine {

class Engine;

class HeadlessDevice : public Device {
 public:
  explicit HeadlessDevice(Engine& engine) : engine_(engine) {}

  RuntimePlatform platform() const override { return RuntimePlatform::Desktop; }
  void vibrate() override;
  void openUrl(const std::string& url) override;
  void quit() override;
  VideoResult playFullScreenVideo(const std::string& assetPath) override;
  int graphicsMemoryMegabytes() const override { return kGraphicsMemoryMegabytes; }
  std::filesystem::path persistentDataPath() const override;
  std::filesystem::path dataPath() const override;

  /// What was asked for so far.
  int vibrations() const { return vibrations_; }
  const std::vector<std::string>& openedUrls() const { return urls_; }
  const std::vector<std::string>& playedVideos() const { return videos_; }

  /// A figure well above the small-device threshold the levels test for.
  static constexpr int kGraphicsMemoryMegabytes = 1024;

 private:
  Engine& engine_;
  int vibrations_ = 0;
  std::vector<std::string> urls_;
  std::vector<std::string> videos_;
};

}  // namespace engine
