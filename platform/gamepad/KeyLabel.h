#pragma once
// KeyLabel: a text that names the player's keys, so that an on-screen control shows the key that
// works it as the player bound it. `text` is the text with the key actions' names in braces
// ("[{brake}]", "{forward}/{back}: fly forward / slow down"): each becomes the action's first
// key ("[SPACE]" with upperCase). It is written into the Text on the same object whenever the
// object comes up; a name that is no action stays as it stands. On a touch screen it is empty.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class ControlBindings;

class KeyLabel : public Component {
  CONVOY_COMPONENT(KeyLabel)
  static void describe(TypeBuilder<KeyLabel>& t) {
    t.field("text", &KeyLabel::text).field("upperCase", &KeyLabel::upperCase);
  }

  std::string text;        ///< The text with {action} names.
  bool upperCase = false;  ///< The keys in capitals ("SPACE").

  /// `text` with every {action} replaced by its first key in `bindings`.
  std::string resolve(const ControlBindings& bindings) const;

  void onEnable() override;
};

}  // namespace engine
