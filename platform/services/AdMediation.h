#pragma once
// The advert mediation service: interstitials, standard banners and rewarded videos, each asked
// for by a numbered placement whose content the service's configuration decides. Requests return
// at once; what the service reports comes back as notifications, on the main thread, during a frame.

#include <cstdint>

#include "platform/core/Notification.h"

namespace engine {

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  /// Starts the service; `consent` allows personalised adverts. Success is notified later.
  virtual void initialise(bool consent) = 0;
  /// Shows the interstitial of `placement`.
  virtual void showInterstitial(int32_t placement) = 0;
  /// Shows the standard banner of `placement`.
  virtual void showBanner(int32_t placement) = 0;
  /// A rewarded video of `placement` is loaded and can be shown now.
  virtual bool isRewardedVideoReady(int32_t placement) = 0;
  /// Shows the loaded rewarded video of `placement`; nothing when none is ready.
  virtual void showRewardedVideo(int32_t placement) = 0;
  /// Starts loading a rewarded video for `placement` (nothing new when one is loaded or loading).
  virtual void loadRewardedVideo(int32_t placement) = 0;

  /// The service has started after `initialise`.
  virtual Notification& initialisationSucceeded() = 0;
  /// A rewarded video was watched to its end: the player has earned the reward.
  virtual Notification& rewardedVideoCompleted() = 0;
};

}  // namespace engine
