#include "frontend/SplashVideo.h"

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace convoy {

void SplashVideo::start() { engine().device().playFullScreenVideo(std::string(kVideo)); }

void SplashVideo::update() {
  if (loadRequested_) return;
  // The prompt shows itself before the first frame, so by the first update it is up if it will be.
  if (consentPanel && consentPanel->activeInHierarchy()) return;
  loadRequested_ = true;
  engine().loadScene(sceneToLoad);
  engine::Log::info("Loading..." + sceneToLoad);
}

}  // namespace convoy
