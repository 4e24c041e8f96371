#pragma once
// AdsUtility: every advert request of the game goes through here to the outside advert services.
// It adds one rule of its own: every third interstitial request of a run asks for placement 0
// instead of the placement given.

#include <cstdint>
#include <string>

#include "platform/services/BigBannerService.h"
#include "platform/services/DeviceService.h"
#include "services/BigBannerPosition.h"

namespace convoy {

class AdsUtility {
 public:
  AdsUtility() = delete;

  /// Name of the platform utility class (exit dialog, toasts).
  static std::string fullClassName;
  /// Interstitial requests since the last forced placement-0 request; 0 at every start.
  static int32_t ad_Counter;

  /// Interstitial of placement `index`, or of placement 0 when this is the third request since
  /// the last one that was forced to 0.
  static void showAd(int32_t index);
  /// The platform's exit dialog, then showAd(0), which counts like any other request.
  static void showExitAd();
  /// Standard banner of placement `index`.
  static void showBanner(int32_t index);
  /// Big banner sized and placed from the screen (see bigBannerRect); nothing without a BigBannerAd.
  static void showBigBanner(BigBannerPosition position);
  /// Big banner hidden and its view destroyed.
  static void hideBigBanner();
  /// Rewarded video of placement 4 when one is ready (and the next one loaded), else a load and
  /// a toast telling the player to try later.
  static void showRewardedVideo();

  /// Size and place of the big banner, in dp, for `screen`: a third of the width and half the
  /// height, a twentieth of the width in from the chosen edge, centred vertically. A screen
  /// reporting no density is taken at 160 dpi (1 pixel = 1 dp); any position other than Left or
  /// Right puts the banner at (0, 0).
  static engine::BannerRect bigBannerRect(const engine::ScreenMetrics& screen, BigBannerPosition position);

  /// Rewarded videos are asked for under this placement.
  static constexpr int32_t kRewardedVideoPlacement = 4;
  /// What the toast says when no rewarded video is ready.
  static constexpr const char* kNoVideoToast = "No Video is Availble, Please Try Later.";
};

}  // namespace convoy
