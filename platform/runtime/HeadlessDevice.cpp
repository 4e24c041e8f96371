/*
 * Notes each request in a list or counter and writes a log line for it. Quitting is the one
 * request acted on, by passing it to the engine.
 */
#include "platform/runtime/HeadlessDevice.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

void HeadlessDevice::vibrate() {
  ++vibrations_;
  Log::info("device: vibrate");
}

void HeadlessDevice::openUrl(const std::string& url) {
  urls_.push_back(url);
  Log::info("device: open " + url + " (not opened without a window)");
}

void HeadlessDevice::quit() {
  Log::info("device: quit");
  engine_.quit();
}

VideoResult HeadlessDevice::playFullScreenVideo(const std::string& assetPath) {
  videos_.push_back(assetPath);
  Log::info("device: video " + assetPath + " (skipped without a window)");
  // A caller that looks at the result goes on as after a video watched to its end.
  return VideoResult::Finished;
}

std::filesystem::path HeadlessDevice::persistentDataPath() const { return engine_.config().dataDir; }

std::filesystem::path HeadlessDevice::dataPath() const { return engine_.config().dataDir; }

}  // namespace engine
