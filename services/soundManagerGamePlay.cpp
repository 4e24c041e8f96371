/*
 * Plays menu music, gameplay music and effects at two volumes shared through the preference store.
 * awake loads the volumes, and start copies them to the sliders in the menu scene. Slider moves
 * come back through the two change handlers, which update field and key together. Music that may
 * be playing is adjusted at once, whereas effects take their volume when they start.
 */
#include "services/soundManagerGamePlay.h"

#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "state/GameConstants.h"

namespace convoy {
namespace {

// The volume is set first, so a source does not start at an outdated level. Effects depend on
// this, since soundValueChanged touches no source.
void playAt(engine::AudioSource& source, float volume) {
  source.setVolume(volume);
  source.play();
}

}  // namespace

void soundManagerGamePlay::describe(engine::TypeBuilder<soundManagerGamePlay>& t) {
  t.field("MainMenuMusic", &soundManagerGamePlay::MainMenuMusic)
      .field("SelectionScreenMusic", &soundManagerGamePlay::SelectionScreenMusic)
      .field("gp", &soundManagerGamePlay::gp)
      .field("buttonClicked", &soundManagerGamePlay::buttonClicked)
      .field("levelComplete", &soundManagerGamePlay::levelComplete)
      .field("levelFail", &soundManagerGamePlay::levelFail)
      .field("objDialogue", &soundManagerGamePlay::objDialogue)
      .field("musicBar", &soundManagerGamePlay::musicBar)
      .field("soundBar", &soundManagerGamePlay::soundBar)
      .field("musicValue", &soundManagerGamePlay::musicValue)
      .field("soundValue", &soundManagerGamePlay::soundValue);
  t.op("musicValueChanged", &soundManagerGamePlay::musicValueChanged)
      .op("soundValueChanged", &soundManagerGamePlay::soundValueChanged)
      .op("PlayMainMenuMusic", &soundManagerGamePlay::PlayMainMenuMusic)
      .op("StopMainMenuMusic", &soundManagerGamePlay::StopMainMenuMusic)
      .op("PlaySelectionScreenMusic", &soundManagerGamePlay::PlaySelectionScreenMusic)
      .op("StopSelectionScreenMusic", &soundManagerGamePlay::StopSelectionScreenMusic)
      .op("playGp", &soundManagerGamePlay::playGp)
      .op("playButtonClickedSound", &soundManagerGamePlay::playButtonClickedSound)
      .op("playLevelComplete", &soundManagerGamePlay::playLevelComplete)
      .op("playLevelFail", &soundManagerGamePlay::playLevelFail)
      .op("dialogueBoxSound", &soundManagerGamePlay::dialogueBoxSound);
}

void soundManagerGamePlay::awake() {
  // A music key that was never set gives 0.8 here and 0.4 in SoundManager. Once either manager has
  // written the key, both read the same number.
  musicValue = engine().prefs().getFloat(GameConstants::MusicValueKey, kDefaultMusicValue);
  soundValue = engine().prefs().getFloat(GameConstants::FXValueKey, kDefaultSoundValue);
}

void soundManagerGamePlay::start() {
  // The sliders are used only past this check, so other scenes can leave musicBar and soundBar
  // unset.
  if (engine().activeSceneName() != "Main_Menu") return;
  // Showing the stored volume is not a change by the player: nothing is written back, so a fresh
  // install keeps reading each manager's own default until a slider is moved.
  musicBar->setValueWithoutNotify(musicValue);
  soundBar->setValueWithoutNotify(soundValue);
}

void soundManagerGamePlay::musicValueChanged(float val) {
  musicValue = val;
  engine().prefs().setFloat(GameConstants::MusicValueKey, val);
  // In "Level1" only gp is needed. Elsewhere both menu tracks are set, whichever is playing: a
  // move to 0.3 puts MainMenuMusic and SelectionScreenMusic at 0.3, so both must be assigned
  // there.
  if (engine().activeSceneName() == "Level1") {
    gp->setVolume(musicValue);
  } else {
    MainMenuMusic->setVolume(musicValue);
    SelectionScreenMusic->setVolume(musicValue);
  }
}

void soundManagerGamePlay::soundValueChanged(float val) {
  // The field serves effects started in this scene; the key carries the volume to the next
  // manager's awake.
  soundValue = val;
  engine().prefs().setFloat(GameConstants::FXValueKey, val);
}

void soundManagerGamePlay::PlayMainMenuMusic() { playAt(*MainMenuMusic, musicValue); }

void soundManagerGamePlay::StopMainMenuMusic() { MainMenuMusic->stop(); }

void soundManagerGamePlay::PlaySelectionScreenMusic() { playAt(*SelectionScreenMusic, musicValue); }

void soundManagerGamePlay::StopSelectionScreenMusic() { SelectionScreenMusic->stop(); }

// Turning the music off pauses gp, where the menu tracks are stopped. Turning it on applies
// musicValue again before playing.
void soundManagerGamePlay::playGp(bool check) {
  if (check) {
    playAt(*gp, musicValue);
  } else {
    gp->pause();
  }
}

// This and the three methods below are effects, so they use soundValue and are unaffected by the
// music slider.
void soundManagerGamePlay::playButtonClickedSound() { playAt(*buttonClicked, soundValue); }

void soundManagerGamePlay::playLevelComplete() { playAt(*levelComplete, soundValue); }

void soundManagerGamePlay::playLevelFail() { playAt(*levelFail, soundValue); }

void soundManagerGamePlay::dialogueBoxSound() { playAt(*objDialogue, soundValue); }

}  // namespace convoy
