/*
 * Passes the demo panel's buttons on to the advert and analytics helpers and counts completed
 * rewarded videos. Requests go out through the static helpers, while the reward comes back
 * separately, through a subscription held only between onEnable and onDisable.
 */
#include "tests/scenes/ServicesDemoPanel.h"

#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"

namespace convoy {

// The operations are registered under strings, so renaming a method does not rename what a scene
// or script asks for.
void ServicesDemoPanel::describe(engine::TypeBuilder<ServicesDemoPanel>& t) {
  t.field("rewardText", &ServicesDemoPanel::rewardText).field("rewards", &ServicesDemoPanel::rewards);
  t.op("ShowAd", &ServicesDemoPanel::ShowAd)
      .op("ShowExitAd", &ServicesDemoPanel::ShowExitAd)
      .op("ShowBanner", &ServicesDemoPanel::ShowBanner)
      .op("ShowBigBannerLeft", &ServicesDemoPanel::ShowBigBannerLeft)
      .op("ShowBigBannerRight", &ServicesDemoPanel::ShowBigBannerRight)
      .op("HideBigBanner", &ServicesDemoPanel::HideBigBanner)
      .op("WatchVideo", &ServicesDemoPanel::WatchVideo)
      .op("LogEvent", &ServicesDemoPanel::LogEvent);
}

// Without services nothing is subscribed and the count stays put. The callback captures this, so
// the subscription must not outlast the component.
void ServicesDemoPanel::onEnable() {
  if (engine::Services* services = engine().services()) {
    rewardedVideoCompleted_ = services->adverts().rewardedVideoCompleted().subscribe(
        [this] { engine().guard(*this, "RewardedVideoComplete", [this] { RewardedVideoComplete(); }); });
  }
}

// Dropping the subscription stops the counting; a video that completes while the panel is disabled
// adds no reward.
void ServicesDemoPanel::onDisable() { rewardedVideoCompleted_.reset(); }

void ServicesDemoPanel::ShowAd(int32_t index) { AdsUtility::showAd(index); }

void ServicesDemoPanel::ShowExitAd() { AdsUtility::showExitAd(); }

void ServicesDemoPanel::ShowBanner(int32_t index) { AdsUtility::showBanner(index); }

void ServicesDemoPanel::ShowBigBannerLeft() { AdsUtility::showBigBanner(BigBannerPosition::Left); }

void ServicesDemoPanel::ShowBigBannerRight() { AdsUtility::showBigBanner(BigBannerPosition::Right); }

void ServicesDemoPanel::HideBigBanner() { AdsUtility::hideBigBanner(); }

void ServicesDemoPanel::WatchVideo() { AdsUtility::showRewardedVideo(); }

void ServicesDemoPanel::LogEvent(const std::string& name) { CustomAnalytics::logDesignEvent(name); }

void ServicesDemoPanel::RewardedVideoComplete() {
  ++rewards;
  rewardText->text = "Rewards: " + std::to_string(rewards);
}

}  // namespace convoy
