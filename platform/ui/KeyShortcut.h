#pragma once
// KeyShortcut: a keyboard key that works an on-screen button the way a finger does. The key going
// down presses the button (its onPress), going up releases it (its onRelease, no click), so held
// controls see exactly what they would see from the touch screen. Sits on the button's object and
// only works while that object is shown. `key` is a key's script name ("space", "q", ...).

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Button;

class KeyShortcut : public Component {
  CONVOY_COMPONENT(KeyShortcut)
  static void describe(TypeBuilder<KeyShortcut>& t) { t.field("key", &KeyShortcut::key); }

  std::string key;  ///< Script name of the key (docs/SCRIPTS.md).

  void awake() override;
  void update() override;
  void onDisable() override;

 private:
  Button* button();
  std::optional<Key> resolved_;
  bool holding_ = false;
};

}  // namespace engine
