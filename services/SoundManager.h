#pragma once
// SoundManager: the simpler audio manager for a scene with only menu music, gameplay music and a
// click. It shares the volume keys with soundManagerGamePlay but reads other defaults for them.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"

namespace convoy {

class SoundManager : public engine::Component {
  CONVOY_COMPONENT(SoundManager)
  static void describe(engine::TypeBuilder<SoundManager>& t);

  /// Volume this manager reads for a music key that was never set.
  static constexpr float kDefaultMusicValue = 0.4f;
  /// Volume this manager reads for an effects key that was never set.
  static constexpr float kDefaultSoundValue = 0.8f;

  engine::Ref<engine::AudioSource> MainMenuMusic;     ///< Menu music.
  engine::Ref<engine::AudioSource> GamePlayMusic;     ///< Gameplay music (scene "GamePlay").
  engine::Ref<engine::AudioSource> ButtonClickSound;  ///< Button click.
  float musicValue = 0.0f;                            ///< Music volume, 0 to 1.
  float soundValue = 0.0f;                            ///< Effects volume, 0 to 1.

  /// Volume load, when the component is created.
  void awake() override;

  /// Stores the music volume and applies it to this scene's music at once.
  void musicValueChanged(float val);
  /// Stores the effects volume; the next click uses it.
  void soundValueChanged(float val);
  void PlayMainMenuMusic();
  void PlayButtonClickSound();
};

}  // namespace convoy
