#pragma once
// PlaceholderScreen: stands in for a menu screen whose own controller comes later (the truck
// selection). Its object is the screen: Open shows it, BackButton hides it again and shows the
// screen it was entered from.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class soundManagerGamePlay;

class PlaceholderScreen : public engine::Component {
  CONVOY_COMPONENT(PlaceholderScreen)
  static void describe(engine::TypeBuilder<PlaceholderScreen>& t) {
    t.field("returnTo", &PlaceholderScreen::returnTo)
        .field("soundManagerGamePlayhandler", &PlaceholderScreen::soundManagerGamePlayhandler);
    t.op("Open", &PlaceholderScreen::Open).op("BackButton", &PlaceholderScreen::BackButton);
  }

  engine::Ref<engine::GameObject> returnTo;  ///< Shown again by the back control.
  engine::Ref<soundManagerGamePlay> soundManagerGamePlayhandler;

  /// Shows this screen.
  void Open();
  /// Click sound; hides this screen and shows returnTo.
  void BackButton();
};

}  // namespace convoy
