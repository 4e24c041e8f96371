#pragma once
// PressGuard: on a panel that comes up in the middle of play (a level's end), the player may
// still be clicking or tapping at what was there a moment ago. For `seconds` after the panel's
// object becomes active, presses on it and its children are swallowed; a press that began before
// it showed stays with what it began on (the pointer keeps its capture), so neither reaches a
// button of the panel. Time runs unscaled: a paused game still counts. While it guards, the
// panel's buttons show their disabled tint and light up when they take presses: a click that
// comes too early is seen to meet a button that is not ready yet, rather than lost unseen.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class PressGuard : public Component {
  CONVOY_COMPONENT(PressGuard)
  static void describe(TypeBuilder<PressGuard>& t) { t.field("seconds", &PressGuard::seconds); }

  float seconds = 0.4f;  ///< How long presses are swallowed after the panel shows.

  /// Presses on the panel are swallowed now.
  bool guarding() const;
  /// A guard on the object or one of its parents swallows presses now.
  static bool guards(const GameObject& object);

  void onEnable() override;

 private:
  double shownAt_ = -1e9;
};

}  // namespace engine
