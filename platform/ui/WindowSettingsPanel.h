#pragma once
// WindowSettingsPanel: the desktop's settings in a settings panel: full screen (switched at
// once, and kept for the next start), whether a level pauses when the window goes to the
// background, and the picture's quality (low, medium, high in turn; the window follows it at once). Each is a button whose label shows its state; the window itself keeps the size and
// place the player gives it (WindowSettings).

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace engine {

class WindowSettingsPanel : public Component {
  CONVOY_COMPONENT(WindowSettingsPanel)
  static void describe(TypeBuilder<WindowSettingsPanel>& t) {
    t.field("fullScreenLabel", &WindowSettingsPanel::fullScreenLabel)
        .field("pauseLabel", &WindowSettingsPanel::pauseLabel)
        .field("qualityLabel", &WindowSettingsPanel::qualityLabel)
        .field("clickSound", &WindowSettingsPanel::clickSound);
    t.op("ToggleFullScreen", &WindowSettingsPanel::ToggleFullScreen)
        .op("TogglePauseInBackground", &WindowSettingsPanel::TogglePauseInBackground)
        .op("NextQuality", &WindowSettingsPanel::NextQuality);
  }

  Ref<Text> fullScreenLabel;  ///< "FULL SCREEN: ON" / "OFF".
  Ref<Text> pauseLabel;       ///< "PAUSE IN BACKGROUND: ON" / "OFF".
  Ref<Text> qualityLabel;     ///< "PICTURE: LOW" / "MEDIUM" / "HIGH"; optional.
  Ref<AudioSource> clickSound;

  void ToggleFullScreen();
  void TogglePauseInBackground();
  void NextQuality();

  void onEnable() override;

 private:
  void showState();
};

}  // namespace engine
