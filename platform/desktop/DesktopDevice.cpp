#include "platform/desktop/DesktopDevice.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace engine {

void DesktopDevice::vibrate() {
  Log::info("device: vibrate");
  if (shake_) shake_();
}

// One opener for the whole game: the device service checks the address and starts the browser
// without a shell.
void DesktopDevice::openUrl(const std::string& url) { engine::openUrl(url); }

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
