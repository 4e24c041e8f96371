#pragma once
// BigBannerAd: holds the one big-banner view of the run. The first one created becomes the
// instance and survives scene loads; any later one removes its own object when it is created.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/BigBannerService.h"
#include "services/GameSettings.h"

namespace convoy {

class BigBannerAd : public engine::Component {
  CONVOY_COMPONENT(BigBannerAd)
  static void describe(engine::TypeBuilder<BigBannerAd>& t) {
    t.field("BigBannerId", &BigBannerAd::BigBannerId).field("m_consent", &BigBannerAd::m_consent);
  }

  /// The one live BigBannerAd.
  static engine::Ref<BigBannerAd> _instance;
  /// The live instance; when none is set, the first one in the loaded scenes is taken and kept
  /// alive. Null when there is none.
  static BigBannerAd* Instance();

  /// The current view, or none.
  std::unique_ptr<engine::BigBannerView> bannerView;
  /// The last request sent.
  engine::AdRequest bigBannerView_request;
  /// Personalised adverts allowed; written by the consent prompt.
  bool m_consent = false;
  /// Advert unit of the big banner.
  std::string BigBannerId{settings::kBigBannerId};

  void awake() override;

  /// Replaces any view by a new one of `rect` (dp) and loads an advert into it; without consent
  /// the request asks for non-personalised adverts ("npa" = "1").
  void showBigBannerAd(const engine::BannerRect& rect);
  /// Hides and destroys the view, if there is one.
  void hideBigBannerAd();

 private:
  void dropView();

  engine::Subscription loaded_;
  engine::Subscription failedToLoad_;
};

}  // namespace convoy
