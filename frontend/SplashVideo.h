#pragma once
// SplashVideo: the start-up scene. Before its first frame it plays the splash video over the whole
// screen (a click, a touch or a key ends it early), then loads the scene named by sceneToLoad.
// While the consent prompt of a first run is open the load waits for its answer, so that the
// prompt is seen and the advert services start before the menu asks them for anything.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class SplashVideo : public engine::Component {
  CONVOY_COMPONENT(SplashVideo)
  static void describe(engine::TypeBuilder<SplashVideo>& t) {
    t.field("sceneToLoad", &SplashVideo::sceneToLoad).field("consentPanel", &SplashVideo::consentPanel);
  }

  /// The splash video, under the assets folder.
  static constexpr std::string_view kVideo = "video/ZAV.mp4";

  /// The scene loaded after the video.
  std::string sceneToLoad;
  /// The consent prompt's panel, or none: the load waits while it is shown.
  engine::Ref<engine::GameObject> consentPanel;

  /// Plays the video; returns when it has ended or was cancelled.
  void start() override;
  /// Loads sceneToLoad once the video is over and no consent prompt is waiting for an answer.
  void update() override;

  /// The load has been asked for.
  bool loadRequested() const { return loadRequested_; }

 private:
  bool loadRequested_ = false;
};

}  // namespace convoy
