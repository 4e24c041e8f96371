#pragma once
// ServicesDemoPanel: the buttons of the services demo scene (assets/scenes/ServicesDemo.json),
// which let a playtest script ask for every kind of advert and event and count the rewards of
// watched videos, the way the level and truck selections do.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace convoy {

class ServicesDemoPanel : public engine::Component {
  CONVOY_COMPONENT(ServicesDemoPanel)
  static void describe(engine::TypeBuilder<ServicesDemoPanel>& t);

  engine::Ref<engine::Text> rewardText;  ///< Shows "Rewards: N".
  int32_t rewards = 0;                   ///< Rewarded videos watched to the end while enabled.

  /// Listens for watched videos while enabled, as the screens offering them do.
  void onEnable() override;
  void onDisable() override;

  void ShowAd(int32_t index);
  void ShowExitAd();
  void ShowBanner(int32_t index);
  void ShowBigBannerLeft();
  void ShowBigBannerRight();
  void HideBigBanner();
  void WatchVideo();
  void LogEvent(const std::string& name);

 private:
  void RewardedVideoComplete();
  engine::Subscription rewardedVideoCompleted_;
};

}  // namespace convoy
