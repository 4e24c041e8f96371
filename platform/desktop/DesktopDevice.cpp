#include "platform/desktop/DesktopDevice.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace engine {

void DesktopDevice::vibrate() {
  Log::info("device: vibrate");
  if (shake_) shake_();
}

void DesktopDevice::openUrl(const std::string& url) { launcher_.open(url); }

void DesktopDevice::quit() {
  Log::info("device: quit");
  engine_.quit();
}

VideoResult DesktopDevice::playFullScreenVideo(const std::string& assetPath) {
  Log::info("device: video " + assetPath);
  return video_ ? video_(assetPath) : VideoResult::Failed;
}

std::filesystem::path DesktopDevice::persistentDataPath() const { return engine_.config().dataDir; }

std::filesystem::path DesktopDevice::dataPath() const { return engine_.config().dataDir; }

}  // namespace engine
