/*
 * Loads one scene text under several scene names and checks how two sound managers handle volumes.
 * A test moves a slider or calls a manager, then compares the manager's fields, the volumes of its
 * audio sources and the stored preferences. Sliders reach the managers through the onValueChanged
 * entries in the scene text: one pair calls soundManagerGamePlay directly, the other goes through
 * UIHandler to SoundManager. Both managers share the same two preference keys but fall back to
 * different defaults. Preferences outlive a scene load within a test, so loops over several scenes
 * put the default back between passes.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "TestFolder.h"
#include "services/SoundManager.h"
#include "services/UIHandler.h"
#include "services/soundManagerGamePlay.h"

using convoy::GameConstants;
using convoy::SoundManager;
using convoy::soundManagerGamePlay;
using convoy::UIHandler;

namespace {

// Both managers with their sources and sliders; the sliders' own scene value is 0.35.
constexpr const char* kSoundScene = R"({"objects": [
  {"name": "Audio", "components": [{"type": "soundManagerGamePlay",
     "MainMenuMusic": "Audio/Menu", "SelectionScreenMusic": "Audio/Selection", "gp": "Audio/Gameplay",
     "buttonClicked": "Audio/Click", "levelComplete": "Audio/Complete", "levelFail": "Audio/Fail",
     "objDialogue": "Audio/Dialogue", "musicBar": "Settings/Music", "soundBar": "Settings/Effects"}],
   "children": [
     {"name": "Menu", "components": [{"type": "AudioSource", "loop": true}]},
     {"name": "Selection", "components": [{"type": "AudioSource", "loop": true}]},
     {"name": "Gameplay", "components": [{"type": "AudioSource", "loop": true}]},
     {"name": "Click", "components": [{"type": "AudioSource"}]},
     {"name": "Complete", "components": [{"type": "AudioSource"}]},
     {"name": "Fail", "components": [{"type": "AudioSource"}]},
     {"name": "Dialogue", "components": [{"type": "AudioSource"}]}]},
  {"name": "Settings", "children": [
     {"name": "Music", "components": [{"type": "Slider", "value": 0.35, "onValueChanged": [
       {"target": "Audio", "component": "soundManagerGamePlay", "operation": "musicValueChanged", "dynamic": true}]}]},
     {"name": "Effects", "components": [{"type": "Slider", "value": 0.35, "onValueChanged": [
       {"target": "Audio", "component": "soundManagerGamePlay", "operation": "soundValueChanged", "dynamic": true}]}]}]},
  {"name": "Simple", "components": [
     {"type": "SoundManager", "MainMenuMusic": "Simple/Menu", "GamePlayMusic": "Simple/Gameplay", "ButtonClickSound": "Simple/Click"},
     {"type": "UIHandler", "musicSlider": "SimpleSettings/Music", "soundSlider": "SimpleSettings/Effects", "soundManager": "Simple"}],
   "children": [
     {"name": "Menu", "components": [{"type": "AudioSource", "loop": true}]},
     {"name": "Gameplay", "components": [{"type": "AudioSource", "loop": true}]},
     {"name": "Click", "components": [{"type": "AudioSource"}]}]},
  {"name": "SimpleSettings", "children": [
     {"name": "Music", "components": [{"type": "Slider", "value": 0.35, "onValueChanged": [
       {"target": "Simple", "component": "UIHandler", "operation": "MusicSliderValueChanged"}]}]},
     {"name": "Effects", "components": [{"type": "Slider", "value": 0.35, "onValueChanged": [
       {"target": "Simple", "component": "UIHandler", "operation": "SoundSliderValueChanged"}]}]}]}
]})";

// Members are built in this order: world takes folder, so folder must come before it. All three
// are new for each test, so no stored volume passes from one test to another.
struct Sound : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  servicestest::GameWorld world{folder};

  // Returns void because ASSERT_TRUE can only be used in a void function. The scene text is always
  // the same, so differences between cases come from the name alone.
  void load(const char* sceneName) { ASSERT_TRUE(world.load(sceneName, kSoundScene)); }
  // The lookup runs on every call, so after a second load a test reads the newly loaded scene's
  // objects. This and the next two need a scene that has been loaded.
  soundManagerGamePlay& gameplay() { return *world.engine().findObjectOfType<soundManagerGamePlay>(); }
  SoundManager& simple() { return *world.engine().findObjectOfType<SoundManager>(); }
  UIHandler& handler() { return *world.engine().findObjectOfType<UIHandler>(); }
};

}  // namespace

TEST_F(Sound, FreshInstallEachManagerHasItsOwnDefaultsAndShowingThemWritesNothing) {
  struct Case {
    const char* scene;
    float musicBar, soundBar;  // what the menu settings sliders show after the first frame
  };
  // The manager holds 0.8 and 0.6 in both scenes, but only Main_Menu copies them to its sliders.
  // In Level1 the sliders keep the 0.35 from the scene text.
  for (const Case& c : {Case{"Main_Menu", 0.8f, 0.6f}, Case{"Level1", 0.35f, 0.35f}}) {
    SCOPED_TRACE(c.scene);
    load(c.scene);
    EXPECT_FLOAT_EQ(gameplay().musicValue, 0.8f);
    EXPECT_FLOAT_EQ(gameplay().soundValue, 0.6f);
    EXPECT_FLOAT_EQ(gameplay().musicBar->value, c.musicBar);
    EXPECT_FLOAT_EQ(gameplay().soundBar->value, c.soundBar);
    EXPECT_FLOAT_EQ(simple().musicValue, 0.4f);
    EXPECT_FLOAT_EQ(simple().soundValue, 0.8f);
    EXPECT_FLOAT_EQ(handler().musicSlider->value, 0.4f);
    EXPECT_FLOAT_EQ(handler().soundSlider->value, 0.8f);
    // The handler starts the menu music at its manager's volume.
    EXPECT_TRUE(simple().MainMenuMusic->isPlaying());
    EXPECT_FLOAT_EQ(simple().MainMenuMusic->volume, 0.4f);
    // The sliders were moved from 0.35 to the defaults, and their listeners store values. If
    // showing a default stored it, one manager's default would become the other's setting, and the
    // second pass would no longer be a fresh install.
    EXPECT_FALSE(world.prefs().has(GameConstants::MusicValueKey));
    EXPECT_FALSE(world.prefs().has(GameConstants::FXValueKey));
  }
}

TEST_F(Sound, AVolumeSetWithOneManagerIsTheOneTheOtherReadsNextTime) {
  load("Main_Menu");
  handler().musicSlider->setValue(0.3f);
  handler().soundSlider->setValue(0.9f);
  // The fallback of 0 differs from the expected value, so a key that was never written fails here.
  EXPECT_FLOAT_EQ(world.prefs().getFloat(GameConstants::MusicValueKey, 0), 0.3f);
  EXPECT_FLOAT_EQ(world.prefs().getFloat(GameConstants::FXValueKey, 0), 0.9f);
  // The managers take up stored values when a scene starts, so the scene is loaded again. 0.3 is
  // neither manager's default (0.8 and 0.4), so it can only come from the preference.
  load("Main_Menu");
  EXPECT_FLOAT_EQ(gameplay().musicValue, 0.3f);
  EXPECT_FLOAT_EQ(gameplay().soundValue, 0.9f);
  EXPECT_FLOAT_EQ(gameplay().musicBar->value, 0.3f);
  EXPECT_FLOAT_EQ(simple().musicValue, 0.3f);
}

TEST_F(Sound, MusicSliderChangesThisScenesMusicAtOnce) {
  struct Case {
    const char* scene;
    bool menuMusicFollows;
  };
  for (const Case& c : {Case{"Main_Menu", true}, Case{"Level1", false}}) {
    SCOPED_TRACE(c.scene);
    load(c.scene);
    // Both sources start at 0.8, which is then the volume of whichever one the slider leaves
    // alone. The selection music is never started, so if it is left alone it stays at 1.0. Moving
    // to 0.25 in Main_Menu gives menu 0.25, selection 0.25, gameplay 0.8; in Level1 it gives 0.8,
    // 1.0, 0.25.
    gameplay().PlayMainMenuMusic();
    gameplay().playGp(true);
    gameplay().musicBar->setValue(0.25f);
    EXPECT_FLOAT_EQ(world.prefs().getFloat(GameConstants::MusicValueKey, 0), 0.25f);
    EXPECT_FLOAT_EQ(gameplay().musicValue, 0.25f);
    float menu = c.menuMusicFollows ? 0.25f : 0.8f;
    EXPECT_FLOAT_EQ(gameplay().MainMenuMusic->volume, menu);
    EXPECT_FLOAT_EQ(gameplay().SelectionScreenMusic->volume, c.menuMusicFollows ? 0.25f : 1.0f);
    EXPECT_FLOAT_EQ(gameplay().gp->volume, c.menuMusicFollows ? 0.8f : 0.25f);
    // Without this the Level1 pass would start its music at the stored 0.25, and the menu music
    // could not be seen to stay at 0.8.
    world.prefs().setFloat(GameConstants::MusicValueKey, 0.8f);
  }
}

TEST_F(Sound, EffectsSliderChangesOnlySoundsStartedAfterwards) {
  load("Main_Menu");
  gameplay().playButtonClickedSound();
  gameplay().soundBar->setValue(0.2f);
  EXPECT_FLOAT_EQ(world.prefs().getFloat(GameConstants::FXValueKey, 0), 0.2f);
  // The click started at 0.6 and keeps that volume although 0.2 is already stored; the next start
  // picks up 0.2.
  EXPECT_FLOAT_EQ(gameplay().buttonClicked->volume, 0.6f);
  gameplay().playButtonClickedSound();
  gameplay().playLevelComplete();
  gameplay().playLevelFail();
  gameplay().dialogueBoxSound();
  for (engine::AudioSource* s : {gameplay().buttonClicked.get(), gameplay().levelComplete.get(),
                                 gameplay().levelFail.get(), gameplay().objDialogue.get()}) {
    EXPECT_FLOAT_EQ(s->volume, 0.2f) << s->gameObject().path();
    EXPECT_TRUE(s->isPlaying()) << s->gameObject().path();
  }
  // One click before the slider moved and one after it: each call starts the source again.
  EXPECT_EQ(gameplay().buttonClicked->playCount(), 2);
}

TEST_F(Sound, GameplayMusicPausesAndResumesAtTheCurrentVolume) {
  load("Level1");
  gameplay().playGp(true);
  EXPECT_TRUE(gameplay().gp->isPlaying());
  gameplay().playGp(false);
  EXPECT_TRUE(gameplay().gp->isPaused());
  // Called directly, without the slider, while the music is paused. The resumed music must then
  // have 0.5 and not the 0.8 it was paused at. Level1 is used because the gameplay music follows
  // the setting there.
  gameplay().musicValueChanged(0.5f);
  gameplay().playGp(true);
  EXPECT_TRUE(gameplay().gp->isPlaying());
  EXPECT_FLOAT_EQ(gameplay().gp->volume, 0.5f);
}

TEST_F(Sound, MenuAndSelectionMusicStartAndStop) {
  load("Main_Menu");
  gameplay().PlayMainMenuMusic();
  gameplay().StopMainMenuMusic();
  gameplay().PlaySelectionScreenMusic();
  EXPECT_FALSE(gameplay().MainMenuMusic->isPlaying());
  EXPECT_TRUE(gameplay().SelectionScreenMusic->isPlaying());
  // Starting the source sets its volume: it goes from the untouched 1.0 to the default 0.8.
  EXPECT_FLOAT_EQ(gameplay().SelectionScreenMusic->volume, 0.8f);
  // The menu music starts while the selection music is still playing, so stopping the latter must
  // leave the former alone.
  gameplay().PlayMainMenuMusic();
  gameplay().StopSelectionScreenMusic();
  EXPECT_TRUE(gameplay().MainMenuMusic->isPlaying());
  EXPECT_FALSE(gameplay().SelectionScreenMusic->isPlaying());
}

TEST_F(Sound, SimpleManagerTurnsGameplayMusicOnlyInTheGamePlayScene) {
  struct Case {
    const char* scene;
    bool gameplayMusic;
  };
  // This manager treats only the name GamePlay as gameplay, so Level1 counts as a menu here,
  // unlike for the other manager. The source that does not follow keeps its earlier volume: 0.4
  // for the menu music the handler started, 1.0 for gameplay music never started.
  for (const Case& c : {Case{"GamePlay", true}, Case{"Level1", false}}) {
    SCOPED_TRACE(c.scene);
    load(c.scene);
    handler().musicSlider->setValue(0.15f);
    EXPECT_FLOAT_EQ(simple().musicValue, 0.15f);
    EXPECT_FLOAT_EQ(simple().GamePlayMusic->volume, c.gameplayMusic ? 0.15f : 1.0f);
    EXPECT_FLOAT_EQ(simple().MainMenuMusic->volume, c.gameplayMusic ? 0.4f : 0.15f);
    EXPECT_FLOAT_EQ(world.prefs().getFloat(GameConstants::MusicValueKey, 0), 0.15f);
    // Otherwise the next pass would start its menu music at 0.15 already, and the check would hold
    // even if the slider did nothing.
    world.prefs().setFloat(GameConstants::MusicValueKey, 0.4f);
  }
}

TEST_F(Sound, SimpleHandlerClickUsesTheEffectsVolume) {
  load("Main_Menu");
  handler().soundSlider->setValue(0.45f);
  EXPECT_FLOAT_EQ(world.prefs().getFloat(GameConstants::FXValueKey, 0), 0.45f);
  // The operation is called by name, the way the scene text names its slider operations. A count
  // of 1 afterwards also shows that moving the slider played no click.
  world.engine().callOperation(handler(), "ButtonClicked");
  EXPECT_EQ(simple().ButtonClickSound->playCount(), 1);
  EXPECT_FLOAT_EQ(simple().ButtonClickSound->volume, 0.45f);
}
