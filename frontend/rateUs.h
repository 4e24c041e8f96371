#pragma once
// rateUs: the rating dialog's buttons: rate the game in the store, ask again later, or never ask
// again (which stops the rating prompt after level completions).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"

namespace convoy {

class rateUs : public engine::Component {
  CONVOY_COMPONENT(rateUs)
  static void describe(engine::TypeBuilder<rateUs>& t) {
    t.field("RateUsDialogue", &rateUs::RateUsDialogue).field("ButtonClick", &rateUs::ButtonClick);
    t.op("RateUsClicked", &rateUs::RateUsClicked)
        .op("NotNowClicked", &rateUs::NotNowClicked)
        .op("NeverClicked", &rateUs::NeverClicked);
  }

  engine::Ref<engine::GameObject> RateUsDialogue;  ///< The dialog this component closes.
  engine::Ref<engine::AudioSource> ButtonClick;    ///< Click sound of the dialog.

  /// Click; hides the dialog if shown; opens this game's store page. "RateUs" stays as it is.
  void RateUsClicked();
  /// Click; hides the dialog.
  void NotNowClicked();
  /// Click; hides the dialog; stores "RateUs" = 1.
  void NeverClicked();
};

}  // namespace convoy
