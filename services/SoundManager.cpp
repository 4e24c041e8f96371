/*
 * Holds a music and an effects volume and plays its sources with them. awake loads both from the
 * preference store, the change handlers update field and key together, and the play methods set a
 * source's volume just before starting it.
 */
#include "services/SoundManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/TextFormat.h"
#include "state/GameConstants.h"

namespace convoy {

void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
  t.field("MainMenuMusic", &SoundManager::MainMenuMusic)
      .field("GamePlayMusic", &SoundManager::GamePlayMusic)
      .field("ButtonClickSound", &SoundManager::ButtonClickSound)
      .field("musicValue", &SoundManager::musicValue)
      .field("soundValue", &SoundManager::soundValue);
  t.op("musicValueChanged", &SoundManager::musicValueChanged)
      .op("soundValueChanged", &SoundManager::soundValueChanged)
      .op("PlayMainMenuMusic", &SoundManager::PlayMainMenuMusic)
      .op("PlayButtonClickSound", &SoundManager::PlayButtonClickSound);
}

void SoundManager::awake() {
  // Loaded in awake because UIHandler reads both fields in its start.
  musicValue = engine().prefs().getFloat(GameConstants::MusicValueKey, kDefaultMusicValue);
  soundValue = engine().prefs().getFloat(GameConstants::FXValueKey, kDefaultSoundValue);
}

void SoundManager::musicValueChanged(float val) {
  musicValue = val;
  engine().prefs().setFloat(GameConstants::MusicValueKey, val);
  engine::Log::info("MusicValue " +
                    engine::formatFloat(engine().prefs().getFloat(GameConstants::MusicValueKey, kDefaultMusicValue)));
  // Touches one source only. In "GamePlay" a move to 0.5 reaches GamePlayMusic, while
  // MainMenuMusic keeps its old volume until PlayMainMenuMusic sets it.
  if (engine().activeSceneName() == "GamePlay") {
    GamePlayMusic->setVolume(musicValue);
  } else {
    MainMenuMusic->setVolume(musicValue);
  }
}

void SoundManager::soundValueChanged(float val) {
  soundValue = val;
  // No source is changed here; PlayButtonClickSound reads the field when the next click starts.
  engine().prefs().setFloat(GameConstants::FXValueKey, val);
}

void SoundManager::PlayMainMenuMusic() {
  MainMenuMusic->setVolume(musicValue);
  MainMenuMusic->play();
}

void SoundManager::PlayButtonClickSound() {
  ButtonClickSound->setVolume(soundValue);
  ButtonClickSound->play();
}

}  // namespace convoy
