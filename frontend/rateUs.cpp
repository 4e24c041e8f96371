/*
 * Closes the rating dialog in answer to its three buttons; only the refusal leaves a lasting mark,
 * in the preference store.
 */
#include "frontend/rateUs.h"

#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Services.h"
#include "services/GameSettings.h"
#include "state/GameConstants.h"

namespace convoy {

void rateUs::RateUsClicked() {
  ButtonClick->play();
  if (RateUsDialogue->activeSelf()) RateUsDialogue->setActive(false);
  engine::openUrl(settings::kStorePageLink);
}

void rateUs::NotNowClicked() {
  ButtonClick->play();
  RateUsDialogue->setActive(false);
}

void rateUs::NeverClicked() {
  ButtonClick->play();
  RateUsDialogue->setActive(false);
  // The other two handlers leave this key alone, so neither counts as a refusal.
  engine().prefs().setInt(GameConstants::RateUsKey, 1);
}

}  // namespace convoy
