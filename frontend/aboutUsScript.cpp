/*
 * Sends the player from the panel's buttons to links kept in the settings. The handlers hold no
 * state; describe registers each under the name by which scene data can refer to it.
 */
#include "frontend/aboutUsScript.h"

#include "platform/services/Services.h"
#include "services/GameSettings.h"

namespace convoy {

void aboutUsScript::describe(engine::TypeBuilder<aboutUsScript>& t) {
  using A = aboutUsScript;
  t.field("ButtonClick", &A::ButtonClick);
  t.op("facebookButtonClicked", &A::facebookButtonClicked)
      .op("twitterButtonClicked", &A::twitterButtonClicked)
      .op("gPlusButtonClicked", &A::gPlusButtonClicked)
      .op("youtubeButtonClicked", &A::youtubeButtonClicked)
      .op("moreButtonClicked", &A::moreButtonClicked)
      .op("game1Clicked", &A::game1Clicked)
      .op("game2Clicked", &A::game2Clicked)
      .op("game3Clicked", &A::game3Clicked)
      .op("game4Clicked", &A::game4Clicked);
}

// This and the next three handlers pick their link by position in kMakerPages, 0 to 3, so
// reordering that table changes which page a button opens.
void aboutUsScript::facebookButtonClicked() {
  ButtonClick->play();
  engine::openUrl(settings::kMakerPages[0]);
}

void aboutUsScript::twitterButtonClicked() {
  ButtonClick->play();
  engine::openUrl(settings::kMakerPages[1]);
}

void aboutUsScript::gPlusButtonClicked() {
  ButtonClick->play();
  engine::openUrl(settings::kMakerPages[2]);
}

void aboutUsScript::youtubeButtonClicked() {
  ButtonClick->play();
  engine::openUrl(settings::kMakerPages[3]);
}

void aboutUsScript::moreButtonClicked() {
  ButtonClick->play();
  engine::openUrl(settings::kDeveloperPageLink);
}

// Button names count from 1 and kOtherGames from 0, so game1 opens entry 0 and game4 opens entry
// 3.
void aboutUsScript::game1Clicked() { engine::openUrl(settings::kOtherGames[0]); }

void aboutUsScript::game2Clicked() { engine::openUrl(settings::kOtherGames[1]); }

void aboutUsScript::game3Clicked() { engine::openUrl(settings::kOtherGames[2]); }

void aboutUsScript::game4Clicked() { engine::openUrl(settings::kOtherGames[3]); }

}  // namespace convoy
