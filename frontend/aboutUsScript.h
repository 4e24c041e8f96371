#pragma once
// aboutUsScript: the about panel's buttons, which open the makers' pages and the store pages of
// their other games in the browser or store app.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"

namespace convoy {

class aboutUsScript : public engine::Component {
  CONVOY_COMPONENT(aboutUsScript)
  static void describe(engine::TypeBuilder<aboutUsScript>& t);

  engine::Ref<engine::AudioSource> ButtonClick;  ///< Click sound of the panel.

  // The makers' pages: click sound first.
  void facebookButtonClicked();
  void twitterButtonClicked();
  void gPlusButtonClicked();
  void youtubeButtonClicked();
  void moreButtonClicked();
  // The four featured games: no click sound.
  void game1Clicked();
  void game2Clicked();
  void game3Clicked();
  void game4Clicked();
};

}  // namespace convoy
