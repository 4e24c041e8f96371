/*
 * Flips the stored consent answer on a click, then reads it back from the preferences for the
 * label.
 */
#include "services/ConsentSetting.h"

#include "platform/core/Engine.h"
#include "services/ConsentScript.h"

namespace convoy {

std::string ConsentSetting::labelText(int32_t answer) {
  return std::string("PERSONALISED ADS: ") + (answer == 1 ? "ON" : "OFF");
}

void ConsentSetting::onEnable() { showState(); }

void ConsentSetting::showState() { label->text = labelText(ConsentScript::storedAnswer(engine().prefs())); }

void ConsentSetting::ToggleConsent() {
  if (clickSound) clickSound->play();
  // An unanswered prompt (-1) counts as refused, so the first click allows.
  const bool allowed = ConsentScript::storedAnswer(engine().prefs()) == 1;
  ConsentScript::changeAnswer(engine().prefs(), !allowed);
  showState();
}

}  // namespace convoy
