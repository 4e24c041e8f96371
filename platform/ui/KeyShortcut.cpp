#include "platform/ui/KeyShortcut.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace engine {

void KeyShortcut::awake() {
  resolved_ = keyFromName(key);
  if (!resolved_) Log::warning("KeyShortcut on " + gameObject().path() + ": no key is named \"" + key + "\"");
}

Button* KeyShortcut::button() { return gameObject().getComponent<Button>(); }

void KeyShortcut::update() {
  if (!resolved_) return;
  const Input& in = engine().input();
  Button* b = button();
  if (!b) return;
  if (!holding_ && in.key(*resolved_) && !b->pressed()) {
    holding_ = true;
    b->pointerDown();
  } else if (holding_ && !in.key(*resolved_)) {
    holding_ = false;
    b->pointerUp(false);
  }
}

void KeyShortcut::onDisable() {
  // A control hidden while its key is held lets go, so its flag does not stay on.
  if (!holding_) return;
  holding_ = false;
  if (Button* b = button()) b->pointerUp(false);
}

}  // namespace engine
