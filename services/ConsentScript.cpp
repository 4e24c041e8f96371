/*
 * Turns the stored consent answer into a running advert service. start() reads two preference keys
 * through storedAnswer: a usable answer goes straight to Initialise, while anything else shows the
 * panel and leaves the work to Yes or No, which store the answer before they initialise.
 * changeAnswer serves later changes and reaches the services itself. The static functions find the
 * services through the current engine and the banner through its instance, so they need no
 * ConsentScript object.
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
  dilog = &gameObject().child(0);
  int32_t answer = storedAnswer(engine().prefs());
  if (answer < 0) {
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = TempPrivacyPolicyLink;
    dilog->setActive(true);
  } else {
    Initialise(answer == 1);
    dilog->setActive(false);
  }
}

void ConsentScript::Yes() {
  storeAnswer(engine().prefs(), true);
  Initialise(true);
  dilog->setActive(false);
}

void ConsentScript::No() {
  storeAnswer(engine().prefs(), false);
  Initialise(false);
  dilog->setActive(false);
}

int32_t ConsentScript::storedAnswer(engine::PreferenceStore& prefs) {
  // Both keys have to agree. With accepted at 0 the result is -1 whatever answer is stored;
  // accepted at 1 with no answer, or with an answer of 7, also gives -1, and start() shows the
  // panel again.
  if (prefs.getInt(GameConstants::ConsentAcceptedKey, 0) == 0) return -1;
  int32_t answer = prefs.getInt(GameConstants::ConsentAnswerKey, -1);
  return answer == 0 || answer == 1 ? answer : -1;
}

void ConsentScript::storeAnswer(engine::PreferenceStore& prefs, bool consent) {
  // The answer first: a kill between the two leaves the prompt unanswered, never an old answer.
  prefs.setInt(GameConstants::ConsentAnswerKey, consent ? 1 : 0);
  prefs.setInt(GameConstants::ConsentAcceptedKey, 1);
  prefs.sync();
}

void ConsentScript::changeAnswer(engine::PreferenceStore& prefs, bool consent) {
  storeAnswer(prefs, consent);
  engine::Engine* e = engine::Engine::current();
  // Initialise is not used here, since it would subscribe one more rewarded-video handler at every
  // change. Without an engine or services the answer is still stored, for the next start to read.
  if (engine::Services* services = e ? e->services() : nullptr) services->adverts().initialise(consent);
  if (BigBannerAd* banner = BigBannerAd::Instance()) banner->m_consent = consent;
}

void ConsentScript::openPrivacyPolicy() { engine::openUrl(PrivacyPolicyLink); }

void ConsentScript::openTermPolicy() { engine::openUrl(TermConditionsLink); }

void ConsentScript::Initialise(bool consent) {
  engine::Engine* e = engine::Engine::current();
  engine::Services* services = e ? e->services() : nullptr;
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
  // Comes after the subscription, so that a start reported from within this call still reaches the
  // handler.
  adverts.initialise(consent);
  if (BigBannerAd* banner = BigBannerAd::Instance()) {
    banner->m_consent = consent;
  } else {
    engine::Log::warning("no BigBannerAd to tell the consent to");
  }
}

}  // namespace convoy
