#pragma once
// ConsentSetting: the advert consent answer in the settings panel, a button whose label shows the
// stored answer and changes it. The advert services and the big banner follow at once.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace convoy {

class ConsentSetting : public engine::Component {
  CONVOY_COMPONENT(ConsentSetting)
  static void describe(engine::TypeBuilder<ConsentSetting>& t) {
    t.field("label", &ConsentSetting::label).field("clickSound", &ConsentSetting::clickSound);
    t.op("ToggleConsent", &ConsentSetting::ToggleConsent);
  }

  /// "PERSONALISED ADS: ON" / "OFF".
  engine::Ref<engine::Text> label;
  engine::Ref<engine::AudioSource> clickSound;

  /// Personalised adverts allowed becomes refused, and the other way round.
  void ToggleConsent();

  void onEnable() override;

  /// The label's text for a stored answer (1 yes; anything else counts as no).
  static std::string labelText(int32_t answer);

 private:
  void showState();
};

}  // namespace convoy
