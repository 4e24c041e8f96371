/*
 * Switches a menu screen on and off through its own object's active flag, handing over to returnTo
 * on leaving.
 */
#include "frontend/PlaceholderScreen.h"

#include "platform/core/GameObject.h"
#include "services/soundManagerGamePlay.h"

namespace convoy {

void PlaceholderScreen::Open() { gameObject().setActive(true); }

void PlaceholderScreen::BackButton() {
  soundManagerGamePlayhandler->playButtonClickedSound();
  gameObject().setActive(false);
  returnTo->setActive(true);
}

}  // namespace convoy
