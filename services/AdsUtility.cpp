/*
 * Passes the game's advert requests on to the engine's services and to the platform utility class.
 * Interstitial, banner and rewarded video requests get the current engine's service through
 * mediation(); the big banner goes through the BigBannerAd instance instead. When the service,
 * holder or class is not there, that call is dropped, with a log line except in hideBigBanner.
 * ad_Counter links the showAd calls, including the one made by showExitAd.
 */
#include "services/AdsUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "services/BigBannerAd.h"
#include "services/GameSettings.h"
#include "services/PlatformUtility.h"

namespace convoy {

std::string AdsUtility::fullClassName{settings::kPlatformUtilityClass};
int32_t AdsUtility::ad_Counter = 0;

namespace {

// Null, after a warning, when there is no current engine or it has no services, so callers skip
// the request.
engine::AdMediation* mediation(const char* request) {
  engine::Engine* e = engine::Engine::current();
  if (engine::Services* services = e ? e->services() : nullptr) return &services->adverts();
  engine::Log::warning(std::string("no advert services: ") + request + " not sent");
  return nullptr;
}

/// The utility class is reached by name, as on a phone; a name that is not ours reaches nothing.
bool utilityClassFound(const char* operation) {
  if (AdsUtility::fullClassName == PlatformUtility::kClassName) return true;
  engine::Log::error("no platform utility class \"" + AdsUtility::fullClassName + "\"; " + operation + " not called");
  return false;
}

/// Toward zero, as the sizes are defined; kept inside the int range so no screen can overflow it.
int32_t truncated(double v) {
  // NaN passes through std::clamp unchanged, and casting it to an integer is undefined.
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(v, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

void AdsUtility::showAd(int32_t index) {
  // Counted before the services are looked up, so a request that cannot be sent still counts. From
  // a count of 0, three calls with index 5 ask for 5, 5 and 0.
  ++ad_Counter;
  int32_t placement = index;
  if (ad_Counter == 3) {
    placement = 0;
    ad_Counter = 0;
  }
  if (engine::AdMediation* m = mediation("interstitial")) m->showInterstitial(placement);
}

void AdsUtility::showExitAd() {
  if (utilityClassFound("showExitDialog")) PlatformUtility::showExitDialog();
  // Runs whether or not the dialog was called.
  showAd(0);
}

void AdsUtility::showBanner(int32_t index) {
  if (engine::AdMediation* m = mediation("banner")) m->showBanner(index);
}

engine::BannerRect AdsUtility::bigBannerRect(const engine::ScreenMetrics& screen, BigBannerPosition position) {
  double d = static_cast<double>(screen.dpi) / 160.0;
  // A screen that reports no density (or nonsense) would divide by zero: count its pixels as dp.
  if (!std::isfinite(d) || d <= 0.0) d = 1.0;
  // For 1920 by 1080 pixels at 320 dpi, d is 2, so W is 960 and H is 540. The banner is 320 by
  // 270; Left puts it at (48, 135) and Right at (592, 135).
  int32_t H = truncated(screen.height / d);
  int32_t W = truncated(screen.width / d);
  engine::BannerRect r;
  r.height = truncated(H * 0.5);
  r.width = truncated(W / 3.0);
  switch (position) {
    case BigBannerPosition::Left:
      r.x = W / 20;
      r.y = H / 2 - r.height / 2;
      break;
    case BigBannerPosition::Right:
      r.x = W - W / 20 - r.width;
      r.y = H / 2 - r.height / 2;
      break;
    default:
      break;
  }
  return r;
}

void AdsUtility::showBigBanner(BigBannerPosition position) {
  BigBannerAd* holder = BigBannerAd::Instance();
  if (!holder) {
    engine::Log::warning("no BigBannerAd: big banner not shown");
    return;
  }
  // Asks the holder's own engine, not the current one as mediation() does.
  engine::Services* services = holder->engine().services();
  if (!services) {
    engine::Log::warning("no advert services: big banner not shown");
    return;
  }
  holder->showBigBannerAd(bigBannerRect(services->device().screen(), position));
}

void AdsUtility::hideBigBanner() {
  if (BigBannerAd* holder = BigBannerAd::Instance()) holder->hideBigBannerAd();
}

void AdsUtility::showRewardedVideo() {
  engine::AdMediation* m = mediation("rewarded video");
  if (!m) return;
  if (m->isRewardedVideoReady(kRewardedVideoPlacement)) {
    m->showRewardedVideo(kRewardedVideoPlacement);
    m->loadRewardedVideo(kRewardedVideoPlacement);
    return;
  }
  m->loadRewardedVideo(kRewardedVideoPlacement);
  if (utilityClassFound("showToast")) PlatformUtility::showToast(kNoVideoToast);
}

}  // namespace convoy
