/*
 * Keeps one banner component alive for the run and at most one view inside it. Showing builds a
 * view, subscribes to its load results and then sends a request shaped by m_consent, so the
 * consent has to be set before the call. Hiding releases the same parts through dropView.
 */
#include "services/BigBannerAd.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace convoy {

engine::Ref<BigBannerAd> BigBannerAd::_instance;

void BigBannerAd::awake() {
  if (!_instance) {
    _instance = this;
    engine().keepAlive(gameObject());
  } else if (_instance.get() != this) {
    engine().destroy(gameObject());
  }
}

BigBannerAd* BigBannerAd::Instance() {
  if (!_instance) {
    engine::Engine* e = engine::Engine::current();
    // If awake runs on this object later, it finds itself already registered and neither of its
    // branches applies.
    if (BigBannerAd* found = e ? e->findObjectOfType<BigBannerAd>() : nullptr) {
      _instance = found;
      e->keepAlive(found->gameObject());
    }
  }
  return _instance.get();
}

void BigBannerAd::dropView() {
  // The subscriptions come from the view's own notifications, so they are released before the
  // view.
  loaded_.reset();
  failedToLoad_.reset();
  bannerView.reset();
}

void BigBannerAd::showBigBannerAd(const engine::BannerRect& rect) {
  engine::Services* services = engine().services();
  if (!services) {
    engine::Log::warning("no advert services: big banner not shown");
    return;
  }
  if (bannerView) dropView();
  bannerView = services->bigBanner().createView(BigBannerId, rect);
  // Subscribed before loadAd, so that a result reported during that call is not missed.
  loaded_ = bannerView->loaded().subscribe([] { engine::Log::info("big banner loaded"); });
  failedToLoad_ = bannerView->failedToLoad().subscribe([] { engine::Log::warning("big banner failed to load"); });
  engine::AdRequest request;
  if (!m_consent) request.extras.emplace("npa", "1");
  bigBannerView_request = request;
  bannerView->loadAd(bigBannerView_request);
}

void BigBannerAd::hideBigBannerAd() {
  if (!bannerView) return;
  bannerView->hide();
  dropView();
}

}  // namespace convoy
