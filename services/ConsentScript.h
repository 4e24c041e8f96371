#pragma once
// ConsentScript: the advert consent prompt of the start-up scene. On a fresh install it shows its
// panel; the answer is stored and starts the advert services, personalised or not. From the next
// start on the panel stays hidden and the services start at once with the stored answer. An
// install that has the prompt answered but no answer stored (an older version kept none) is
// asked once more. The settings change the answer later (ConsentSetting).

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "services/GameSettings.h"

namespace engine {
class PreferenceStore;
}

namespace convoy {

class ConsentScript : public engine::Component {
  CONVOY_COMPONENT(ConsentScript)
  static void describe(engine::TypeBuilder<ConsentScript>& t);

  /// Address of the privacy policy; filled from TempPrivacyPolicyLink when empty.
  std::string PrivacyPolicyLink;
  /// Default privacy-policy address.
  std::string TempPrivacyPolicyLink{settings::kPrivacyPolicyLink};
  /// Address of the terms and conditions.
  std::string TermConditionsLink{settings::kTermConditionsLink};
  /// The prompt panel: the component's first child, taken before the first frame.
  engine::Ref<engine::GameObject> dilog;

  /// Prompt set-up: shows the panel until it has been answered once, else starts the adverts.
  void start() override;
  /// Answer yes: stored, adverts start with personalised adverts allowed, panel hidden.
  void Yes();
  /// Answer no: stored, adverts start with non-personalised adverts only, panel hidden.
  void No();
  void openPrivacyPolicy();
  void openTermPolicy();

  /// Starts the advert mediation service with `consent` and tells the big banner; once the
  /// service reports it has started, a rewarded video is loaded.
  static void Initialise(bool consent);

  /// The stored answer: 1 yes, 0 no, -1 when the prompt still has to ask.
  static int32_t storedAnswer(engine::PreferenceStore& prefs);
  /// Stores an answer (the answer, then that the prompt was answered) and syncs it to the disk.
  static void storeAnswer(engine::PreferenceStore& prefs, bool consent);
  /// A changed answer: stored, and the running services and the big banner told.
  static void changeAnswer(engine::PreferenceStore& prefs, bool consent);
};

}  // namespace convoy
