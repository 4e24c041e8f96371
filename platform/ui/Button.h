#pragma once
// A button: a click runs `onClick`; held controls also bind `onPress` and `onRelease`. A button
// that is not interactable ignores the pointer. The image on the button's object shows its state:
// its colour is multiplied by the normal, pressed or disabled tint. A button with `keys` (key
// names, e.g. "up w") is also held by those keys, as a finger would hold it: the first going down
// raises onPress and then onKeyPress, the last coming up onRelease and then onKeyRelease (the key
// events are for what only the keyboard needs). A key cannot hold the button through a panel over
// it, and a panel that comes up over a held button lets it go.

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Button : public Component {
  CONVOY_COMPONENT(Button)
  static void describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
    t.field("onPress", &Button::onPress).field("onRelease", &Button::onRelease);
    t.field("normalColor", &Button::normalColor).field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor).field("keys", &Button::keys);
    t.field("onKeyPress", &Button::onKeyPress).field("onKeyRelease", &Button::onKeyRelease);
  }

  bool interactable = true;  ///< Clickable.
  SceneEvent onClick;
  SceneEvent onPress;
  SceneEvent onRelease;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.72f, 0.72f, 0.72f, 1};
  Color disabledColor{0.62f, 0.62f, 0.62f, 0.55f};
  std::string keys;  ///< Keys that hold the button too, by name, separated by spaces.
  SceneEvent onKeyPress;
  SceneEvent onKeyRelease;
  /// Held down by the pointer right now.
  bool pressed() const { return pressed_; }
  /// The tint its image shows now.
  Color stateTint() const;

  /// The pointer goes down on the button.
  void pointerDown();
  /// The pointer comes up; `inside` says whether it is still over the button (a click).
  void pointerUp(bool inside);
  /// Held by one of its keys right now.
  bool keyHeld() const { return keyHeld_; }

  void update() override;
  void onDisable() override { keyHeld_ = false; }

 private:
  bool pressed_ = false;
  bool keyHeld_ = false;
  // `keys` as last read, and the keys it names: read again only when it changes.
  std::string readKeys_;
  std::vector<Key> keyList_;
};

}  // namespace engine
