/*
 * Shows a consent panel or skips it, depending on a stored flag, and starts the advert services. A
 * flag of 0, or none, shows the panel and leaves the rest to Yes or No; other values go straight
 * to Initialise. Initialise is static and finds the engine itself, then hands the consent to the
 * mediation service first and to the BigBannerAd instance second.
 */
#include "services/ConsentScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Services.h"
#include "services/AdsUtility.h"
#include "services/BigBannerAd.h"
#include "state/GameConstants.h"

namespace convoy {

void ConsentScript::describe(engine::TypeBuilder<ConsentScript>& t) {
  t.field("PrivacyPolicyLink", &ConsentScript::PrivacyPolicyLink)
      .field("TempPrivacyPolicyLink", &ConsentScript::TempPrivacyPolicyLink)
      .field("TermConditionsLink", &ConsentScript::TermConditionsLink)
      .field("dilog", &ConsentScript::dilog);
  t.op("Yes", &ConsentScript::Yes)
      .op("No", &ConsentScript::No)
      .op("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
      .op("openTermPolicy", &ConsentScript::openTermPolicy);
}

void ConsentScript::start() {
  // Taken before the branch because both sides switch the panel, and Yes and No use it later. The
  // object therefore needs at least one child.
  dilog = &gameObject().child(0);
  if (engine().prefs().getInt(GameConstants::ConsentAcceptedKey, 0) == 0) {
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = TempPrivacyPolicyLink;
    dilog->setActive(true);
  } else {
    Initialise(true);
    dilog->setActive(false);
  }
}

void ConsentScript::Yes() {
  // Written before Initialise, so the prompt counts as answered even when Initialise returns early
  // for lack of services.
  engine().prefs().setInt(GameConstants::ConsentAcceptedKey, 1);
  Initialise(true);
  dilog->setActive(false);
}

void ConsentScript::No() {
  engine().prefs().setInt(GameConstants::ConsentAcceptedKey, 1);
  Initialise(false);
  dilog->setActive(false);
}

void ConsentScript::openPrivacyPolicy() { engine::openUrl(PrivacyPolicyLink); }

void ConsentScript::openTermPolicy() { engine::openUrl(TermConditionsLink); }

void ConsentScript::Initialise(bool consent) {
  engine::Engine* e = engine::Engine::current();
  engine::Services* services = e ? e->services() : nullptr;
  // Leaving here also skips the banner, whose m_consent then keeps its earlier value.
  if (!services) {
    engine::Log::warning("no advert services: adverts not initialised");
    return;
  }
  engine::AdMediation& adverts = services->adverts();
  // The handler needs nothing but the service, so it stays subscribed after this scene is gone:
  // the service may report its start after the start-up scene has been replaced.
  adverts.initialisationSucceeded()
      .subscribe([&adverts] { adverts.loadRewardedVideo(AdsUtility::kRewardedVideoPlacement); })
      .detach();
  // Called after the subscription, so that a start reported during this call still loads the
  // rewarded video.
  adverts.initialise(consent);
  if (BigBannerAd* banner = BigBannerAd::Instance()) {
    // Affects requests that showBigBannerAd builds from now on; a view already loading keeps the
    // request it was given.
    banner->m_consent = consent;
  } else {
    engine::Log::warning("no BigBannerAd to tell the consent to");
  }
}

}  // namespace convoy
