#pragma once
// ControlsList: the controls screen. Its texts are written from the binding tables the keyboard
// and the game controller play by, so the screen never tells anything else than what the keys
// and buttons do. Open and Close show and hide its own object.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace engine {

class ControlsList : public Component {
  CONVOY_COMPONENT(ControlsList)
  static void describe(TypeBuilder<ControlsList>& t) {
    t.field("keyboardWhat", &ControlsList::keyboardWhat).field("keyboardKeys", &ControlsList::keyboardKeys);
    t.field("padWhat", &ControlsList::padWhat).field("padKeys", &ControlsList::padKeys);
    t.field("clickSound", &ControlsList::clickSound);
    t.op("Open", &ControlsList::Open).op("Close", &ControlsList::Close);
  }

  Ref<Text> keyboardWhat;  ///< One line per keyboard binding: what it does.
  Ref<Text> keyboardKeys;  ///< ...and its keys, line for line.
  Ref<Text> padWhat;       ///< The same for the game controller.
  Ref<Text> padKeys;
  Ref<AudioSource> clickSound;

  void Open();
  void Close();
  void awake() override;
};

}  // namespace engine
