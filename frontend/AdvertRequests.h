#pragma once
// AdvertRequests: lets scene controls ask the advert façade (AdsUtility) for a rewarded video,
// e.g. the watch-video controls of the level selections, next to their own handlers.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class AdvertRequests : public engine::Component {
  CONVOY_COMPONENT(AdvertRequests)
  static void describe(engine::TypeBuilder<AdvertRequests>& t) {
    t.op("showRewardedVideo", &AdvertRequests::showRewardedVideo);
  }

  /// AdsUtility::showRewardedVideo: the video of placement 4, or a toast when none is ready.
  void showRewardedVideo();
};

}  // namespace convoy
