#pragma once
// soundManagerGamePlay: the audio manager of the menu and gameplay scenes. Music plays at the
// player's music volume and effects at the effects volume; both come from the settings sliders
// and are kept in the preference store ("MusicValue", "FXValue").

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"

namespace convoy {

class soundManagerGamePlay : public engine::Component {
  CONVOY_COMPONENT(soundManagerGamePlay)
  static void describe(engine::TypeBuilder<soundManagerGamePlay>& t);

  /// Volume this manager reads for a music key that was never set.
  static constexpr float kDefaultMusicValue = 0.8f;
  /// Volume this manager reads for an effects key that was never set.
  static constexpr float kDefaultSoundValue = 0.6f;

  engine::Ref<engine::AudioSource> MainMenuMusic;         ///< Music of the main menu.
  engine::Ref<engine::AudioSource> SelectionScreenMusic;  ///< Music of the selection screens.
  engine::Ref<engine::AudioSource> gp;                    ///< Gameplay music.
  engine::Ref<engine::AudioSource> buttonClicked;         ///< Button click.
  engine::Ref<engine::AudioSource> levelComplete;         ///< Level-complete sound.
  engine::Ref<engine::AudioSource> levelFail;             ///< Level-fail sound.
  engine::Ref<engine::AudioSource> objDialogue;           ///< Dialogue-box sound.
  engine::Ref<engine::Slider> musicBar;                   ///< Music slider of the menu's settings.
  engine::Ref<engine::Slider> soundBar;                   ///< Effects slider of the menu's settings.
  float musicValue = 0.0f;                                ///< Music volume, 0 to 1.
  float soundValue = 0.0f;                                ///< Effects volume, 0 to 1.

  /// Volume load, when the component is created.
  void awake() override;
  /// Shows the volumes on the sliders, in the menu scene only.
  void start() override;

  /// Music slider moved: stores the volume and applies it to this scene's music at once.
  void musicValueChanged(float val);
  /// Effects slider moved: stores the volume; effects started from now on use it.
  void soundValueChanged(float val);
  void PlayMainMenuMusic();
  void StopMainMenuMusic();
  void PlaySelectionScreenMusic();
  void StopSelectionScreenMusic();
  /// true: gameplay music plays at the music volume; false: it is paused.
  void playGp(bool check);
  void playButtonClickedSound();
  void playLevelComplete();
  void playLevelFail();
  void dialogueBoxSound();
};

}  // namespace convoy
