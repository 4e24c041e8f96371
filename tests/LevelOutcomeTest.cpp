/*
 * Plays out level endings and the rules around them on a small scene loaded from JSON: rewards,
 * unlocks, the rating prompt, panels, the clock and where the buttons lead. ControllerFixture
 * keeps one folder and its preferences for the length of a test, while start() replaces the
 * engine, so a test can play several levels in a row and see what was carried over. The mode being
 * played lives in the statics of GameConstants, which have to be right before the controller is
 * asked to end a level. Results are read back from scene objects, preferences, the save file and
 * the analytics log. The tests of clock text, parking fill and walking do without the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EngineTestSupport.h"
#include "SaveTestSupport.h"
#include "TestFolder.h"
#include "levelplay/Gameplay_Script_Handler.h"
#include "levelplay/TimeScript.h"
#include "app/GameTypes.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/physics/Rigidbody.h"
#include "state/DataHandler.h"
#include "state/GameConstants.h"
#include "state/NrbfCodec.h"
#include "transport/LookAt.h"
#include "transport/Parking.h"

using namespace convoy;

namespace {

// A file that cannot be opened gives an empty string rather than an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A gameplay controller in a scene of its own, in transport mode unless a test says otherwise.
struct ControllerFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  std::unique_ptr<engine::PreferenceStore> prefs;
  // The engine holds a plain pointer to prefs, so it is declared after them: members are destroyed
  // in reverse order and the engine goes first.
  std::unique_ptr<engine::Engine> engine;
  // Belongs to the loaded scene and is fetched again by each start(); a pointer or reference into
  // the scene kept from before that call is stale.
  Gameplay_Script_Handler* gsh = nullptr;

  // The mode flags are statics that outlive a test, so they are set anew here, before start()
  // loads the scene.
  void SetUp() override {
    GameConstants::isTransportLevel = true;
    GameConstants::isShootingLevel = false;
    GameConstants::isWatchVideoPlayLevel = false;
    GameConstants::isfromshootingmode = false;
    prefs = std::make_unique<engine::PreferenceStore>(folder / "prefs");
    start();
  }
  void TearDown() override {
    engine.reset();
    GameConstants::isTransportLevel = false;
  }
  // Swaps in a new engine and a fresh scene but keeps the folder and prefs, as if the game were
  // closed and opened again. Tests therefore store preferences or a save file first and call this
  // afterwards.
  void start() {
    engine.reset();
    engine::EngineConfig config = enginetest::testConfig();
    // The save file and analytics.jsonl land under this folder, where fileCoins() and analytics()
    // look for them.
    config.dataDir = folder;
    engine = std::make_unique<engine::Engine>(config);
    engine->setPrefs(prefs.get());
    registerGameTypes(engine->types());
    engine->setBuildScenes({"Splash", "Main_Menu", "Level1"});
    engine->setServices(std::make_unique<engine::Services>(engine->config()));
    ASSERT_TRUE(engine->loadSceneFromText("Level1", readFile(CONVOY_SOURCE_DIR "/tests/fixtures/gameplay-controller.json")));
    gsh = Gameplay_Script_Handler::gsh.get();
    ASSERT_NE(gsh, nullptr);
    engine->frame(1.0f / 60.0f);
  }
  // The path must exist, as the result is dereferenced at once. Inactive objects are found too,
  // which the checks on hidden panels rely on.
  engine::GameObject& find(const char* path) { return *engine->find(path); }
  bool truckFrozen() { return find("Truck").getComponent<engine::Rigidbody>()->isKinematic; }
  // Decodes the file afresh on each call, so it tells what a restarted game would find and not
  // what the controller holds in memory.
  int32_t fileCoins() {
    auto r = NrbfCodec::read(save_test::readBytes(folder / "Data" / "GameData"));
    return r.record.coins;
  }
  // Counts log lines that hold the event name in its quotes; the closing quote keeps a name ending
  // in Level1 from matching Level10. With no log file the count is 0.
  int analytics(const std::string& event) {
    std::ifstream in(folder / "analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find("\"" + event + "\"") != std::string::npos;
    return n;
  }
};

}  // namespace

TEST_F(ControllerFixture, LevelEndsExactlyOnce) {
  prefs->setInt("SelectedLevelPrefTransport", 1);
  gsh->selectedLevel_Prefs_transportlevel = 1;
  gsh->level_complete_dailoug();
  EXPECT_TRUE(find("Hud/Complete").activeSelf());
  EXPECT_TRUE(truckFrozen());
  gsh->level_fail_dailoug();
  gsh->level_complete_dailoug();
  EXPECT_FALSE(find("Hud/Fail").activeSelf()) << "a completed level cannot fail";
  EXPECT_EQ(prefs->getInt("XP", 0), 500) << "nor be completed twice";
  // A new player holds 300 coins and a completion adds 500.
  EXPECT_EQ(fileCoins(), 800);

  start();  // a fresh scene: the latch starts cleared
  gsh->level_fail_dailoug();
  gsh->level_complete_dailoug();
  EXPECT_TRUE(find("Hud/Fail").activeSelf());
  EXPECT_FALSE(find("Hud/Complete").activeSelf());
  // Still the 500 of the first scene, carried over in prefs: neither the failure nor the refused
  // completion added to it.
  EXPECT_EQ(prefs->getInt("XP", 0), 500);
}

// The unlock value rises by nine when the completed level equals it: 1 becomes 10 and 10 becomes
// 19, while replaying level 3 with 10 unlocked changes nothing.
TEST_F(ControllerFixture, FirstCompletionOfLevelOneUnlocksAllTransportLevels) {
  struct Case {
    int selected, unlock, unlockAfter;
  };
  for (Case c : {Case{1, 1, 10}, Case{3, 10, 10}, Case{10, 10, 19}}) {
    prefs->setInt("SelectedLevelPrefTransport", c.selected);
    prefs->setInt("unlockLevelPrefTransport", c.unlock);
    start();
    gsh->level_complete_dailoug();
    EXPECT_EQ(prefs->getInt("unlockLevelPrefTransport", 0), c.unlockAfter) << "level " << c.selected;
  }
  // XP is not reset between the cases, so three completions add up to 3 x 500, the replayed level
  // included.
  EXPECT_EQ(prefs->getInt("XP", 0), 1500);
}

TEST_F(ControllerFixture, CompletionSumsStopAtTheIntLimitInsteadOfWrapping) {
  // A hand-edited preference or save file near the limit: a wrapped sum would read as negative
  // and lock every level again, or take the player's coins.
  constexpr int32_t kMax = 2147483647;
  struct Case {
    const char* what;
    bool transport;
    int32_t start;
  };
  // The middle case starts 3 below the limit, so the 9 added to the unlock value and the 500 added
  // to XP and coins would each pass it. Selected and unlocked levels are equal so that the unlock
  // rule applies.
  for (Case c : {Case{"transport at the limit", true, kMax}, Case{"transport just below", true, kMax - 3},
                 Case{"shooting at the limit", false, kMax}}) {
    SCOPED_TRACE(c.what);
    GameConstants::isTransportLevel = c.transport;
    GameConstants::isShootingLevel = !c.transport;
    const char* selected = c.transport ? "SelectedLevelPrefTransport" : "SelectedLevelPrefshooting";
    const char* unlock = c.transport ? "unlockLevelPrefTransport" : "unlockLevelPrefshooting";
    prefs->setInt("XP", c.start);
    prefs->setInt(selected, c.start);
    prefs->setInt(unlock, c.start);
    prefs->setInt("RateIt", kMax);  // not a multiple of four: no prompt, straight to the panel
    GameData record;
    record.coins = c.start;
    std::filesystem::create_directories(folder / "Data");
    save_test::writeBytes(folder / "Data" / "GameData", NrbfCodec::write(record));
    start();
    gsh->level_complete_dailoug();
    ASSERT_TRUE(find("Hud/Complete").activeSelf());
    // A shooting level earns no experience, so there the expected value is simply the one it began
    // with.
    EXPECT_EQ(prefs->getInt("XP", 0), c.transport ? kMax : c.start);
    EXPECT_EQ(prefs->getInt(unlock, 0), kMax);
    EXPECT_EQ(prefs->getInt("RateIt", 0), kMax);
    EXPECT_EQ(fileCoins(), kMax);
  }
}

// The end latch allows one completion per scene, so each round calls start(); the prompt counter
// and the coins carry over through prefs and the save file.
TEST_F(ControllerFixture, RatingPromptComesAtEveryFourthCompletionUntilRefused) {
  std::vector<bool> shown;
  for (int i = 0; i < 8; ++i) {
    start();
    gsh->level_complete_dailoug();
    shown.push_back(find("Hud/RateUs").activeSelf());
    // The coins are saved at the completion itself: a player who leaves at the prompt keeps them.
    EXPECT_EQ(fileCoins(), 300 + 500 * (i + 1));
    if (shown.back()) {
      // While the prompt is open, both the complete panel and the freezing of the truck that goes
      // with it are held back; refusing brings the panel up.
      EXPECT_FALSE(find("Hud/Complete").activeSelf()) << "the panel waits for the answer";
      EXPECT_FALSE(truckFrozen());
      gsh->NotNowClicked();
      EXPECT_TRUE(find("Hud/Complete").activeSelf());
      EXPECT_EQ(fileCoins(), 300 + 500 * (i + 1)) << "the answer adds no coins of its own";
    }
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false, false, false, true}));
  // Nine after eight completions fits a counter that begins at 1 and is tested before it is
  // raised: it prompts at 4 and 8.
  EXPECT_EQ(prefs->getInt("RateIt", 0), 9);
  // The next four completions would take the counter through 9, 10, 11 and 12, and 12 would prompt
  // if this flag did not stop it.
  prefs->setInt("RateUs", 1);
  for (int i = 0; i < 4; ++i) {
    start();
    gsh->level_complete_dailoug();
    EXPECT_FALSE(find("Hud/RateUs").activeSelf());
  }
  EXPECT_EQ(prefs->getInt("RateIt", 0), 9) << "never-ask-again stops the counter";
}

// The button raises the stored selection up to one past the last level, 11 for transport and 8 for
// shooting, and leaves it there. The shooting flag is set only when the selection moved on, so
// that 6 to 7 sets it and 8 staying at 8 does not.
TEST_F(ControllerFixture, NextButtonRules) {
  struct Case {
    bool transport;
    bool watchVideo;
    int stored;
    int storedAfter;
    const char* sceneAfter;
    bool fromShootingAfter;
  };
  const Case cases[] = {
      {true, false, 3, 4, "Level1", false},
      {true, false, 10, 11, "Main_Menu", false},   // no level after the last one: back to the menu
      {true, false, 11, 11, "Main_Menu", false},
      {true, true, 3, 3, "Main_Menu", false},      // a video launch goes home, selection kept
      {false, false, 6, 7, "Main_Menu", true},
      {false, false, 8, 8, "Main_Menu", false},
  };
  for (const Case& c : cases) {
    GameConstants::isTransportLevel = c.transport;
    GameConstants::isShootingLevel = !c.transport;
    GameConstants::isWatchVideoPlayLevel = c.watchVideo;
    GameConstants::isfromshootingmode = false;
    const char* key = c.transport ? "SelectedLevelPrefTransport" : "SelectedLevelPrefshooting";
    prefs->setInt(key, c.stored);
    // Scenes load from files; give the menu and gameplay scene names files to load.
    std::filesystem::create_directories(folder / "scenes");
    start();
    gsh->next_button_pressed();
    // The scene is checked some frames after the press, which leaves a requested scene change time
    // to take place.
    for (int i = 0; i < 6; ++i) engine->frame(1.0f / 60.0f);
    EXPECT_EQ(prefs->getInt(key, 0), c.storedAfter) << c.stored;
    EXPECT_EQ(engine->activeSceneName(), c.sceneAfter) << c.stored;
    EXPECT_EQ(GameConstants::isfromshootingmode, c.fromShootingAfter) << c.stored;
  }
}

TEST_F(ControllerFixture, CameraButtonCyclesTheThreeViews) {
  engine::GameObject& a = find("Cameras/Main");
  engine::GameObject& b = find("Cameras/Second");
  engine::GameObject& c = find("Cameras/Third");
  // One digit per camera in the order Main, Second, Third, so "010" means that only the second is
  // on.
  auto state = [&] { return std::string(a.activeSelf() ? "1" : "0") + (b.activeSelf() ? "1" : "0") + (c.activeSelf() ? "1" : "0"); };
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    gsh->change_camera_prespective();
    seen.push_back(state());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"010", "001", "100", "010"}));
  // The fourth press left the second camera on and the third off, so switching these two off
  // leaves none active. The next view follows from the active one, and with none there is nothing
  // to step from.
  a.setActive(false);
  b.setActive(false);
  gsh->change_camera_prespective();
  EXPECT_EQ(state(), "000") << "with none active nothing changes";
}

TEST_F(ControllerFixture, PauseHoldsTimeMusicAndVehicleAndResumeReleasesThem) {
  gsh->pause_game_play();
  // Time is slowed almost to a stop, not set to zero: a frame of 1/60 s moves game time on by
  // about 0.17 microseconds.
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1e-5f);
  EXPECT_TRUE(find("Hud/Pause").activeSelf());
  EXPECT_TRUE(truckFrozen());
  EXPECT_FALSE(find("Cameras/Main").getComponent<engine::AudioListener>()->enabled());
  EXPECT_TRUE(find("Sound").getComponent<engine::AudioSource>()->isPaused());
  gsh->resume_game_play();
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
  EXPECT_FALSE(find("Hud/Pause").activeSelf());
  EXPECT_FALSE(truckFrozen());
  EXPECT_TRUE(find("Cameras/Main").getComponent<engine::AudioListener>()->enabled());
}

TEST_F(ControllerFixture, BriefingTextsAndTheKillCounter) {
  engine::Text& message = *find("Hud/Briefing/Body/Message").getComponent<engine::Text>();
  struct Case {
    int level;
    const char* text;  // null: the text stays as it was
  };
  // Levels 1 and 7 share a text, while those of 3 and 9 differ in the closing full stop; the
  // comparison is exact, so both spellings matter.
  const Case cases[] = {
      {1, "Let\u2019s Drive Army Bus and take Prisoners to final destination!"},
      {7, "Let\u2019s Drive Army Bus and take Prisoners to final destination!"},
      {3, "Roads are blocked due to landsliding.Transport these vehicles by Helicopter."},
      {9, "Roads are blocked due to landsliding.Transport these vehicles by Helicopter"},
      {12, nullptr},
  };
  for (const Case& c : cases) {
    // Reset in each round, so that level 12, which has no text, is seen to leave the message alone
    // instead of showing the one from level 9.
    message.text = "before";
    gsh->selectedLevel_Prefs_transportlevel = c.level;
    gsh->display_objective_dailoug();
    EXPECT_EQ(message.text, c.text ? c.text : "before") << c.level;
  }
  gsh->display_objective_dailoug_InGame("Park the bus");
  EXPECT_EQ(message.text, "Park the bus");
  EXPECT_TRUE(find("Controller").getComponent<TimeScript>()->Stop);
  gsh->Ok_dailoug_pressed();
  EXPECT_FALSE(find("Controller").getComponent<TimeScript>()->Stop);
  EXPECT_FALSE(find("Hud/Briefing").activeSelf());

  // Takes the total and the number killed and shows how many are left: 5 - 2 gives "3 / 5".
  EXPECT_EQ(Gameplay_Script_Handler::killsText(5, 2), "3 / 5");
  EXPECT_EQ(Gameplay_Script_Handler::killsText(5, 5), "0 / 5");
  // The text is written even when the counter is hidden, so hiding depends on the total alone and
  // not on the text.
  gsh->UpdateTotalKills(0, 0);
  EXPECT_EQ(find("Hud/Kills").getComponent<engine::Text>()->text, "0 / 0");
  EXPECT_FALSE(find("Hud/Kills").activeSelf()) << "nothing to kill: no counter";
  gsh->UpdateTotalKills(4, 3);
  EXPECT_TRUE(find("Hud/Kills").activeSelf());
  EXPECT_EQ(find("Hud/Kills").getComponent<engine::Text>()->text, "1 / 4");
}

TEST_F(ControllerFixture, TheClockHoldsWheneverThePlayerHasNoControl) {
  TimeScript& timer = *find("Controller").getComponent<TimeScript>();
  // Runs one frame more than n seconds need, because a single-precision sum of sixtieths can fall
  // just short of the whole second and leave the last tick out.
  auto seconds = [&](int n) {
    for (int i = 0; i < n * 60 + 1; ++i) engine->frame(1.0f / 60.0f);
  };
  timer.TimerVal = 50;
  seconds(1);
  EXPECT_EQ(timer.TimerVal, 49) << "the clock runs in play";
  gsh->display_objective_dailoug();  // a briefing of the level's own text holds it too
  seconds(3);
  EXPECT_EQ(timer.TimerVal, 49);
  gsh->Ok_dailoug_pressed();
  seconds(1);
  EXPECT_EQ(timer.TimerVal, 48);
  gsh->hold_countdown();  // a scripted stretch
  seconds(2);
  EXPECT_EQ(timer.TimerVal, 48);
  // The OK button also ends a hold that no briefing started, so the clock is free again before the
  // level is completed.
  gsh->Ok_dailoug_pressed();
  gsh->level_complete_dailoug();
  seconds(3);
  EXPECT_EQ(timer.TimerVal, 48) << "the time left stays on the clock behind the complete panel";
  // A message and its OK normally stop and restart the clock; after the end, the finished level
  // has to keep it held regardless.
  gsh->display_objective_dailoug_InGame("late");
  gsh->Ok_dailoug_pressed();
  seconds(2);
  EXPECT_EQ(timer.TimerVal, 48) << "an OK after the end does not start it again";
}

TEST_F(ControllerFixture, EndPanelsPromiseOnlyWhatWasEarnedAndShowTheCoinsHeld) {
  auto& hud = find("Hud");
  engine::GameObject& experience = hud.createChild("Experience");
  engine::Text& completeBalance = hud.createChild("CompleteBalance").addComponent<engine::Text>();
  engine::Text& failBalance = hud.createChild("FailBalance").addComponent<engine::Text>();
  // The controller writes to these through plain pointers, so the test can hand it objects made on
  // the spot.
  gsh->completeExperience = &experience;
  gsh->completeBalance = &completeBalance;
  gsh->failBalance = &failBalance;
  gsh->level_complete_dailoug();
  EXPECT_TRUE(experience.activeSelf()) << "a transport level earns experience";
  EXPECT_EQ(completeBalance.text, "You have 800 coins") << "300 held, 500 earned";

  GameConstants::isTransportLevel = false;
  GameConstants::isShootingLevel = true;
  // Clearing the latch by hand lets the same scene end again, which keeps the objects wired up
  // above; start() would replace them.
  gsh->level_complete_or_fail_event = false;
  gsh->level_complete_dailoug();
  EXPECT_FALSE(experience.activeSelf()) << "a shooting level earns none";
  EXPECT_EQ(completeBalance.text, "You have 1300 coins");

  gsh->level_complete_or_fail_event = false;
  gsh->level_fail_dailoug();
  EXPECT_EQ(failBalance.text, "You have 1300 coins") << "a failure awards nothing";
  EXPECT_EQ(fileCoins(), 1300);
}

TEST_F(ControllerFixture, HomeLeadsBackIntoTheModeBeingPlayed) {
  GameConstants::isfromshootingmode = true;  // left by an earlier shooting level's next button
  // The flag is written from the current mode in both directions, so a stale true is cleared and
  // not merely left unset.
  gsh->home();
  EXPECT_FALSE(GameConstants::isfromshootingmode) << "from a transport level: not the shooting missions";
  GameConstants::isTransportLevel = false;
  GameConstants::isShootingLevel = true;
  gsh->home();
  EXPECT_TRUE(GameConstants::isfromshootingmode) << "from a shooting level: its missions";
  // TearDown clears only the transport flag, so these two statics are put back here.
  GameConstants::isShootingLevel = false;
  GameConstants::isfromshootingmode = false;
}

TEST_F(ControllerFixture, CountdownFailsTheLevelAtZeroAndStopsThere) {
  TimeScript& timer = *find("Controller").getComponent<TimeScript>();
  engine::Text& clock = *find("Hud/Clock").getComponent<engine::Text>();
  timer.TimerVal = 3;
  // 61 frames take the clock from 3 to 2, and the 121 after them bring it to 0, where the level
  // fails. The last 61 would show -1 if the countdown went on.
  for (int i = 0; i < 61; ++i) engine->frame(1.0f / 60.0f);
  EXPECT_EQ(clock.text, "00:02");
  for (int i = 0; i < 121; ++i) engine->frame(1.0f / 60.0f);
  EXPECT_TRUE(find("Hud/Fail").activeSelf());
  EXPECT_EQ(analytics("User_Failed_TransportLevel1"), 1);
  for (int i = 0; i < 61; ++i) engine->frame(1.0f / 60.0f);
  EXPECT_EQ(clock.text, "00:00") << "no negative figures";
  EXPECT_EQ(timer.TimerVal, 0.0f);
  EXPECT_EQ(analytics("User_Failed_TransportLevel1"), 1) << "the latch holds";
}

TEST(TimeScriptText, MinutesAndSecondsAndPlainForms) {
  struct Case {
    float value;
    const char* mmss;
    const char* plain;
  };
  // Minutes round down while seconds keep the sign of the value: 125 gives 2 and 5, but -61 gives
  // -2 and -1, hence "-02:-01". Both parts are padded to two digits.
  const Case cases[] = {{125, "02:05", "125"}, {89, "01:29", "89"}, {60, "01:00", "60"},
                        {0, "00:00", "0"},     {-1, "-01:-01", "-1"}, {-61, "-02:-01", "-61"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TimeScript::minutesSecondsText(c.value), c.mmss) << c.value;
    EXPECT_EQ(TimeScript::plainText(c.value), c.plain) << c.value;
  }
}

TEST(ParkingFill, ReachesExactlyOneAtTheHundredAndFirstReport) {
  float fill = 0.0f;
  int reports = 0;
  // The loop compares with exactly 1, which works because the fill is capped there: the hundred
  // and first report would otherwise overshoot. The limit of 1000 ends the loop should the cap
  // ever be lost.
  while (fill != 1.0f && reports < 1000) {
    fill = Parking::filled(fill, 0.01f);
    ++reports;
    if (reports == 100) {
      EXPECT_LT(fill, 1.0f) << "single-precision sums fall just short after 100";
    }
  }
  EXPECT_EQ(reports, 101);
}

TEST(LookAtWalker, StartedInTheFrameItIsSwitchedOnItStillWalksToItsPivot) {
  enginetest::QuietLog quiet;
  engine::Engine e{enginetest::testConfig()};
  registerGameTypes(e.types());
  ASSERT_TRUE(e.loadSceneFromText("T", R"({"objects":[
    {"name":"BusPivotLookAt","position":[0,0,10]},
    {"name":"Walkers","active":false,"children":[{"name":"W","components":[
      {"type":"Animator","parameters":[{"name":"Walk","value":false}]},{"type":"LookAt"}]}]}]})"));
  engine::GameObject& walkers = *e.find("Walkers");
  walkers.setActive(true);
  auto* walker = e.find("Walkers/W")->getComponent<LookAt>();
  walker->StartWalking();  // before its first frame, as the closing scene does
  // StartWalking must cope with a component that has not yet had a frame; an error caught by the
  // engine would show up in this count.
  EXPECT_EQ(e.failureCount(), 0);
  for (int i = 0; i < 60; ++i) e.frame(1.0f / 60.0f);
  EXPECT_TRUE(walker->loookAt);
  // The walker starts at z = 0 and the pivot stands at z = 10, so sixty frames at two units a
  // second bring it to 2, still well short of the pivot.
  EXPECT_NEAR(e.find("Walkers/W")->transform().position().z, 2.0f, 0.1f) << "two units a second towards the pivot";
}

TEST_F(ControllerFixture, TheFailPanelSaysWhyTheLevelEnded) {
  engine::Text& why = find("Hud").createChild("Why").addComponent<engine::Text>();
  gsh->failReasonText = &why;
  // On foot the combat package reports the player's death without a reason: being killed is the
  // only way to fail there.
  GameConstants::isTransportLevel = false;
  GameConstants::isShootingLevel = true;
  gsh->level_fail_dailoug();
  EXPECT_EQ(why.text, "You were killed");

  // A transport level's failure says what its caller named, and a later one changes nothing.
  GameConstants::isTransportLevel = true;
  GameConstants::isShootingLevel = false;
  // Both are cleared to stand for a new level: the latch so that it can fail again, the reason so
  // that nothing from the first failure is shown.
  gsh->level_complete_or_fail_event = false;
  gsh->failReason.clear();
  gsh->level_fail_because("Time is up");
  EXPECT_EQ(why.text, "Time is up");
  // The latch is already set by the first failure, so this call must not replace the reason on
  // display.
  gsh->level_fail_because("You drove into the river");
  EXPECT_EQ(why.text, "Time is up");
}
