// The menu scene as authored (assets/scenes/Main_Menu.json) driven through its controller: which
// screens, music and click sounds each operation leaves, the lock display of both level
// selections, the loading bar, the routing of watched videos, and the arrival from a shooting
// level.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "frontend/Menus_Script_Handler.h"
#include "frontend/test.h"
#include "app/GameTypes.h"
#include "platform/core/PreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "services/AdsUtility.h"
#include "services/soundManagerGamePlay.h"
#include "state/GameConstants.h"

using convoy::GameConstants;
using convoy::Menus_Script_Handler;

namespace {

// Loads the authored menu scene into a fresh engine, calls the controller's operations by name as
// the scene's buttons would, and compares the screens, music, click counts, preferences and advert
// log that result. The usual path is SetUp, then openMenu, which sets the menu pointer that the
// other helpers use, then call. Preferences live in a folder made for each run, but the flags in
// GameConstants and the advert counter are static and outlive an engine, so they are reset before
// and after a run. Tests that go through a table repeat SetUp and TearDown for each row.
constexpr float kFrame = 1.0f / 60.0f;

// A flag left set by one test would change how the next menu opens: with isfromshootingmode true,
// for example, it comes up on the shooting levels instead of the main menu.
void resetCrossSceneState() {
  GameConstants::isWatchVideoPlayLevel = false;
  GameConstants::isTransportLevel = false;
  GameConstants::isShootingLevel = false;
  GameConstants::isfromshootingmode = false;
  convoy::AdsUtility::ad_Counter = 0;
}

struct MenuFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path root = testfiles::freshFolder();
  int runs = 0;
  // The engine is given a plain pointer to this store. Members are destroyed in reverse order, so
  // declaring the store first lets it outlive the engine.
  std::unique_ptr<engine::PreferenceStore> store;
  std::unique_ptr<engine::Engine> engine;
  Menus_Script_Handler* menu = nullptr;

  /// A fresh install: a data folder of its own for every run of the menu in one test.
  void SetUp() override {
    resetCrossSceneState();
    // The counter gives run1, run2 and so on, so preferences written for one table row cannot be
    // read by the next.
    std::filesystem::path folder = root / ("run" + std::to_string(++runs));
    std::filesystem::create_directories(folder);
    store = std::make_unique<engine::PreferenceStore>(folder / "prefs");
    engine::EngineConfig config = enginetest::testConfig();
    config.dataDir = folder;
    engine = std::make_unique<engine::Engine>(config);
    engine->setPrefs(store.get());
    registerGameTypes(engine->types());
    engine->setBuildScenes(engine::readBuildScenes(config.assetsDir));
    engine->setServices(std::make_unique<engine::Services>(engine->config()));
  }
  // The engine goes first because it holds a plain pointer to the store. Table tests call this
  // themselves and the framework calls it once more at the end; resetting an empty pointer does
  // nothing.
  void TearDown() override {
    engine.reset();
    store.reset();
    resetCrossSceneState();
  }
  engine::PreferenceStore& prefs() { return *store; }

  /// Loads the menu scene and runs its first frame.
  void openMenu() {
    ASSERT_TRUE(engine->loadSceneNow("Main_Menu"));
    engine->frame(kFrame);
    menu = engine->findObjectOfType<Menus_Script_Handler>();
    ASSERT_NE(menu, nullptr);
  }
  convoy::soundManagerGamePlay& sound() { return *menu->soundManagerGamePlayhandler; }
  bool menuMusic() { return sound().MainMenuMusic->isPlaying(); }
  bool selectionMusic() { return sound().SelectionScreenMusic->isPlaying(); }
  int clicks() { return sound().buttonClicked->playCount(); }
  // An operation that stops with an error may still count as called, so the engine's failure count
  // is compared as well. A failed ASSERT leaves only this helper, not the test that called it.
  void call(const std::string& op, engine::Value arg = {}) {
    int failures = engine->failureCount();
    ASSERT_TRUE(engine->callOperation(*menu, op, arg)) << op;
    ASSERT_EQ(engine->failureCount(), failures) << op << " stopped with an error";
  }
  /// The screens by short names.
  engine::GameObject& screen(const std::string& name) {
    // Built on each call from the current menu pointer, so it stays right after the scene is
    // loaded again. It holds pointers to the controller's references, hence the double dereference
    // on return. An unknown name makes at() throw.
    std::map<std::string, engine::Ref<engine::GameObject>*> screens = {
        {"main", &menu->main_menu_screen},       {"mode", &menu->Mode_selection},
        {"transport", &menu->level_selection_transport}, {"shooting", &menu->level_selection_shooting},
        {"gun", &menu->Gun_selection},           {"gun models", &menu->Gunselection_obj},
        {"gun extra", &menu->Gunselection_extra}, {"gun camera", &menu->guncamera},
        {"settings", &menu->Setting},            {"about", &menu->aboutus},
        {"rate", &menu->RateusDialoge},          {"exit", &menu->exitdialog},
        {"loading", &menu->loadingScreenObject},
    };
    return **screens.at(name);
  }
  // Tests the whole hierarchy, so a screen under a hidden parent does not count as shown. The
  // fixed order of the list lets results be compared as plain vectors. A screen added to the map
  // must be added here too, or its appearance goes unnoticed.
  std::vector<std::string> shownScreens() {
    std::vector<std::string> shown;
    for (const char* name : {"main", "mode", "transport", "shooting", "gun", "gun models", "gun extra", "gun camera",
                             "settings", "about", "rate", "exit", "loading"}) {
      if (screen(name).activeInHierarchy()) shown.emplace_back(name);
    }
    return shown;
  }
  // Sends the completion notice without loading or playing a video, so the tests need not wait for
  // one.
  void notifyVideoWatched() { engine->services()->localAdverts().rewardedVideoCompleted().notify(); }
};

using Screens = std::vector<std::string>;
// A value settles both tracks: Menu, for instance, expects the menu track to play and the
// selection track to be silent.
enum class Music { Menu, Selection, None };

// One step from a known screen. The operations in before run on a newly opened menu, and the
// clicks they make are not counted.
struct Transition {
  const char* name;
  std::vector<const char*> before;  ///< Operations that lead to the screen the row starts on.
  const char* operation;
  Screens shown;  ///< Every screen shown afterwards, in the order of shownScreens.
  Music music;
  int clicks;  ///< Click sounds made by the operation.
};

// The same screen can come with different music, depending on the way to it: mode selection opened
// from the main menu plays the selection track, but reached by going back from either level list
// it plays the menu track. The truck selection has no short name in shownScreens, so its row
// expects an empty list.
const Transition kTransitions[] = {
    {"main menu to mode selection", {}, "Open_modeselection", {"mode"}, Music::Selection, 1},
    {"mode selection back to main menu", {"Open_modeselection"}, "back_modeselection", {"main"}, Music::Menu, 1},
    {"mode selection to transport levels", {"Open_modeselection"}, "Open_level_selection_transport", {"transport"},
     Music::Selection, 1},
    {"transport levels back to mode selection", {"Open_modeselection", "Open_level_selection_transport"},
     "backButton", {"mode"}, Music::Menu, 1},
    {"mode selection to shooting levels", {"Open_modeselection"}, "Openlevel_selection_shooting", {"shooting"},
     Music::Selection, 1},
    {"shooting levels back to mode selection", {"Open_modeselection", "Openlevel_selection_shooting"},
     "backshootinglevels", {"mode"}, Music::Menu, 1},
    {"transport levels to truck selection", {"Open_modeselection", "Open_level_selection_transport"},
     "ButtonTruckSelection", {}, Music::Selection, 1},
    {"shooting levels to gun selection", {"Open_modeselection", "Openlevel_selection_shooting"}, "Open_Gunselection",
     {"gun", "gun models", "gun extra", "gun camera"}, Music::Selection, 1},
    {"gun selection back to shooting levels (a click of its own and one of the reopened levels)",
     {"Open_modeselection", "Openlevel_selection_shooting", "Open_Gunselection"}, "back_Gunselection", {"shooting"},
     Music::Selection, 2},
    {"settings over the main menu", {}, "SettingClicked", {"main", "settings"}, Music::Menu, 1},
    {"settings closed", {"SettingClicked"}, "SettingClickedOff", {"main"}, Music::Menu, 1},
    {"about panel over the main menu", {}, "AboutUsClicked", {"main", "about"}, Music::Menu, 1},
    {"about panel closed", {"AboutUsClicked"}, "AboutUsOff", {"main"}, Music::Menu, 1},
    {"rating dialog, without a click", {}, "rateUSButton", {"main", "rate"}, Music::Menu, 0},
    {"exit control", {}, "ExitClicked", {"main", "exit"}, Music::Menu, 1},
    {"exit dialog closed without quitting", {"ExitClicked"}, "ExitNoPressed", {"main"}, Music::Menu, 1},
    {"exit dialog: yes, without a click", {"ExitClicked"}, "ExitYesPressed", {"main"}, Music::Menu, 0},
    {"privacy policy, without a click", {}, "PolicyButton", {"main"}, Music::Menu, 0},
};

}  // namespace

TEST_F(MenuFixture, TheMenuOpensOnTheMainMenuWithItsMusicAndBanner) {
  openMenu();
  EXPECT_EQ(shownScreens(), Screens{"main"});
  EXPECT_TRUE(menuMusic());
  EXPECT_FALSE(selectionMusic());
  // Entry 0, so the banner has to be the first advert the menu asks for.
  EXPECT_EQ(engine->services()->advertLog().entries().at(0).dump(), R"({"kind":"banner","placement":0})");
}

TEST_F(MenuFixture, EachOperationLeavesItsScreensMusicAndClicks) {
  for (const Transition& t : kTransitions) {
    SCOPED_TRACE(t.name);
    // The framework has already run SetUp once for the test. Running it again gives the row a new
    // engine, an empty store and cleared flags, so rows do not depend on their order.
    SetUp();
    openMenu();
    for (const char* op : t.before) call(op);
    // Taken after the leading operations, so that the difference below holds only the clicks of
    // the operation under test.
    int before = clicks();
    call(t.operation);
    EXPECT_EQ(shownScreens(), t.shown);
    EXPECT_EQ(menuMusic(), t.music == Music::Menu);
    EXPECT_EQ(selectionMusic(), t.music == Music::Selection);
    EXPECT_EQ(clicks() - before, t.clicks);
    TearDown();
  }
}

TEST_F(MenuFixture, QuittingAndThePolicyReachTheDevice) {
  openMenu();
  call("PolicyButton");
  EXPECT_TRUE(quiet.contains("device: open address pages/privacy.html"));
  // Checked before the exit operations, so that the request seen at the end can only come from
  // them.
  EXPECT_FALSE(engine->quitRequested());
  call("ExitClicked");
  call("ExitYesPressed");
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MenuFixture, TheBackKeyAsksOncePerPressOnlyOnTheMainMenu) {
  openMenu();
  // Counts the exit dialog's entries in the advert log, which shows how often the question was
  // asked even when the dialog was already up.
  auto exitDialogs = [&] {
    int n = 0;
    for (const auto& e : engine->services()->advertLog().entries()) n += e.value("kind", "") == "exitDialog";
    return n;
  };
  // The second frame runs with the key up, which ends this press and lets the next call count as a
  // new one.
  auto pressBack = [&] {
    engine->input().pressKey(engine::Key::Escape);
    engine->frame(kFrame);
    engine->input().releaseKey(engine::Key::Escape);
    engine->frame(kFrame);
  };
  for (const char* op : {"Open_modeselection", "Open_level_selection_transport"}) {
    call(op);
    pressBack();
    EXPECT_FALSE(screen("exit").activeSelf()) << op;
  }
  EXPECT_EQ(exitDialogs(), 0);
  call("backButton");
  call("back_modeselection");
  // The about panel lies over the main menu, which stays active, so the back key must still ask
  // there. The second press comes with the exit dialog already open and is logged again, giving
  // two entries.
  call("AboutUsClicked");
  pressBack();
  pressBack();
  EXPECT_TRUE(screen("exit").activeInHierarchy());
  EXPECT_EQ(exitDialogs(), 2);
}

struct LockCase {
  bool transport;
  std::optional<int32_t> stored;  ///< Unlock value in the preference store, none for a fresh install.
  std::size_t open;               ///< Cards expected open.
};

// The number of open cards is the stored value held between 1 and the number of cards: -3 opens 1,
// 4 opens 4, and 19 opens all 10 transport or all 6 shooting cards. A fresh install counts as 1.
TEST_F(MenuFixture, LockDisplayOpensCardsUpToTheUnlockValue) {
  const LockCase cases[] = {
      {true, std::nullopt, 1}, {true, 0, 1},  {true, -3, 1},  {true, 4, 4},   {true, 10, 10},
      {true, 19, 10},          {false, std::nullopt, 1}, {false, 5, 5}, {false, 6, 6}, {false, 19, 6},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(std::string(c.transport ? "transport " : "shooting ") + (c.stored ? std::to_string(*c.stored) : "fresh"));
    SetUp();
    const std::string& key = c.transport ? GameConstants::unlockLevelPref_transport : GameConstants::unlockLevelPref_shooting;
    if (c.stored) prefs().setInt(key, *c.stored);
    openMenu();
    call("Open_modeselection");
    call(c.transport ? "Open_level_selection_transport" : "Openlevel_selection_shooting");
    const auto& cards = c.transport ? menu->level_transport : menu->level_shooting;
    ASSERT_EQ(cards.size(), c.transport ? 10u : 6u);
    // The controller keeps the value as stored, even when it is out of range: with 19 stored this
    // is 19 although only 10 cards open.
    EXPECT_EQ(c.transport ? menu->playerPrefUnlockValue : menu->playerPrefUnlockValue_shooting, c.stored.value_or(1));
    for (std::size_t i = 0; i < cards.size(); ++i) {
      // Cards are indexed from 0, so a value of 4 opens indexes 0 to 3.
      bool open = i < c.open;
      EXPECT_EQ(cards[i]->getComponent<engine::Button>()->interactable, open) << "card " << i + 1;
      // The first two children of a card make up its lock display, so both must be visible exactly
      // while the card is locked.
      EXPECT_EQ(cards[i]->child(0).activeSelf(), !open) << "card " << i + 1;
      EXPECT_EQ(cards[i]->child(1).activeSelf(), !open) << "card " << i + 1;
    }
    TearDown();
  }
}

TEST_F(MenuFixture, TheLockDisplayNeverLocksAgain) {
  prefs().setInt(GameConstants::unlockLevelPref_transport, 10);
  openMenu();
  call("Open_modeselection");
  call("Open_level_selection_transport");
  // Lowered while the menu is running. Opening the levels again reads the new value, as the check
  // for 1 shows, but cards that are already open stay open, down to the tenth at index 9.
  prefs().setInt(GameConstants::unlockLevelPref_transport, 1);
  call("backButton");
  call("Open_level_selection_transport");
  EXPECT_EQ(menu->playerPrefUnlockValue, 1);
  EXPECT_TRUE(menu->level_transport[9]->getComponent<engine::Button>()->interactable);
  EXPECT_FALSE(menu->level_transport[9]->child(1).activeSelf());
}

TEST_F(MenuFixture, TheLoadingBarFollowsTheBackgroundLoad) {
  openMenu();
  call("Open_modeselection");
  call("Open_level_selection_transport");
  call("PlayLevel", int32_t{3});
  ASSERT_TRUE(menu->loadOperation());
  // A shared pointer of the test's own, because the loop still asks the operation whether it is
  // done after the menu that started it has gone.
  std::shared_ptr<engine::SceneLoadOperation> load = menu->loadOperation();
  // These references test as null once their objects are destroyed with the menu scene, which is
  // how the loop notices the change of scene.
  engine::Ref<engine::Image> bar = menu->loadingBar;
  engine::Ref<engine::Text> percent = menu->loadingText;
  EXPECT_TRUE(screen("loading").activeInHierarchy());
  EXPECT_EQ(bar->fillAmount, 0.0f);
  float last = 0.0f;
  int frames = 0;
  while (!load->isDone() && frames++ < 100) {
    // Read before the frame, because the bar drawn in a frame shows the progress the load had when
    // that frame began.
    float progress = load->progress();
    engine->frame(kFrame);
    if (!bar) break;  // the gameplay scene has replaced the menu
    EXPECT_FLOAT_EQ(bar->fillAmount, progress);
    // Rounded to the nearest whole percent: a progress of 0.456 gives 45.6, plus 0.5 is 46.1, cut
    // to 46%.
    EXPECT_EQ(percent->text, std::to_string(static_cast<int>(progress * 100.0f + 0.5f)) + "%");
    last = bar->fillAmount;
  }
  // Proves that the loop saw the bar move at least once and did not leave before anything was
  // compared.
  EXPECT_GT(last, 0.0f);
  // Level 3 was asked for, yet the scene is Level1: the chosen number travels in the preference
  // checked next, not in the scene's name.
  EXPECT_EQ(engine->activeSceneName(), "Level1");
  EXPECT_EQ(prefs().getInt(GameConstants::currentLevelPref_transport, 0), 3);
}

TEST_F(MenuFixture, AWatchedVideoStartsOnlyThePendingLaunchAndOnlyOnce) {
  openMenu();
  call("Open_modeselection");
  call("Openlevel_selection_shooting");
  // A video watched with nothing pending (say the truck selection's) starts nothing.
  notifyVideoWatched();
  EXPECT_EQ(shownScreens(), Screens{"shooting"});
  // Each handler acts only on a launch of its own mode.
  call("WatchVideoClicked", int32_t{4});
  // The shooting handler must leave a transport launch pending, neither starting nor clearing it.
  // The same is checked the other way round below.
  call("Awarduser_shooting");
  EXPECT_EQ(menu->pendingLaunch, convoy::PendingLaunch::Transport);
  call("WatchVideoClicked_shooting", int32_t{2});
  call("AwardUser");
  EXPECT_EQ(menu->pendingLaunch, convoy::PendingLaunch::Shooting);
  EXPECT_EQ(shownScreens(), Screens{"shooting"});
  // A later press of the other mode replaces the pending launch.
  call("WatchVideoClicked", int32_t{4});
  call("WatchVideoClicked_shooting", int32_t{3});
  // The one notice reaches the handlers of both modes. Only the shooting launch of level 3 is
  // pending, so level 3 is stored, the gun selection opens, and no transport level is stored or
  // loaded.
  notifyVideoWatched();
  EXPECT_EQ(shownScreens(), (Screens{"gun", "gun models", "gun extra", "gun camera"}));
  EXPECT_EQ(prefs().getInt(GameConstants::currentLevelPref_shooting, 0), 3);
  EXPECT_FALSE(prefs().has(GameConstants::currentLevelPref_transport));
  EXPECT_TRUE(GameConstants::isWatchVideoPlayLevel);
  EXPECT_FALSE(menu->loadOperation());
  // A second watched video after the one press pays nothing more.
  prefs().setInt(GameConstants::currentLevelPref_shooting, 5);
  // The stored level was set to 5 as a marker. A second award would write 3 over it, so finding 5
  // shows that the first award used up the pending launch.
  notifyVideoWatched();
  EXPECT_EQ(prefs().getInt(GameConstants::currentLevelPref_shooting, 0), 5);
}

TEST_F(MenuFixture, TheMenuListensForWatchedVideosOnlyWhileEnabled) {
  engine::Notification& watched = engine->services()->adverts().rewardedVideoCompleted();
  std::size_t before = watched.subscriberCount();
  openMenu();
  // Two more subscribers than before, one for each mode's handler. Disabling must bring the count
  // back exactly, or a later enable would subscribe twice.
  EXPECT_EQ(watched.subscriberCount(), before + 2);
  call("WatchVideoClicked", int32_t{2});
  menu->setEnabled(false);
  EXPECT_EQ(watched.subscriberCount(), before);
  // Sent while nobody in the menu listens, so it is lost. The pending launch itself survives being
  // disabled, which is why the notice after enabling starts level 2.
  notifyVideoWatched();
  EXPECT_FALSE(menu->loadOperation());
  menu->setEnabled(true);
  notifyVideoWatched();
  ASSERT_TRUE(menu->loadOperation());
  EXPECT_TRUE(GameConstants::isTransportLevel);
  EXPECT_EQ(prefs().getInt(GameConstants::currentLevelPref_transport, 0), 2);
}

TEST_F(MenuFixture, ArrivingFromAShootingLevelOpensItsLevelsWithOnlyTheSelectionMusic) {
  // Set before the menu loads, as a shooting level leaves it behind. The near-zero time scale
  // stands for a level left while paused, and the menu has to bring it back to 1.
  GameConstants::isfromshootingmode = true;
  GameConstants::isWatchVideoPlayLevel = true;
  engine->time().setTimeScale(1e-5f);
  prefs().setInt(GameConstants::unlockLevelPref_shooting, 2);
  openMenu();
  EXPECT_EQ(shownScreens(), Screens{"shooting"});
  // With 2 stored, the second card, at index 1, must be open. No operation was called, so the
  // arrival itself has to refresh the lock display.
  EXPECT_FALSE(menu->level_shooting[1]->child(1).activeSelf());
  EXPECT_TRUE(selectionMusic());
  EXPECT_FALSE(menuMusic());
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
  EXPECT_FALSE(GameConstants::isWatchVideoPlayLevel);
}

TEST_F(MenuFixture, TheSlidersShowTheStoredVolumesAndChangeThemAtOnce) {
  openMenu();
  engine::Slider& music = *sound().musicBar;
  engine::Slider& effects = *sound().soundBar;
  EXPECT_FLOAT_EQ(music.value, 0.8f);  // a fresh install's volumes
  EXPECT_FLOAT_EQ(effects.value, 0.6f);
  call("Open_modeselection");
  music.setValue(0.25f);
  EXPECT_FLOAT_EQ(sound().SelectionScreenMusic->volume, 0.25f);  // the playing track at once
  EXPECT_FLOAT_EQ(sound().MainMenuMusic->volume, 0.25f);
  effects.setValue(0.1f);
  // Going back makes a click, and the click sound's volume is read after it.
  call("back_modeselection");
  EXPECT_FLOAT_EQ(sound().buttonClicked->volume, 0.1f);
  // The next visit of the menu shows what was set.
  ASSERT_TRUE(engine->loadSceneNow("Main_Menu"));
  engine->frame(kFrame);
  // The earlier controller went with its scene, so it must be found again before sound() is used.
  // The store is the same one, which is how the volumes carry over.
  menu = engine->findObjectOfType<Menus_Script_Handler>();
  EXPECT_FLOAT_EQ(sound().musicBar->value, 0.25f);
  EXPECT_FLOAT_EQ(sound().soundBar->value, 0.1f);
  EXPECT_FLOAT_EQ(sound().MainMenuMusic->volume, 0.25f);
}

// The truck selection's arrows at the ends of the list: next on the last truck is silent and
// changes nothing, previous on the first still clicks and starts a truck change.
TEST_F(MenuFixture, TruckArrowsAtTheEndsOfTheList) {
  openMenu();
  engine::GameObject* screenObject = engine->find("Canvas/TruckSelection");
  ASSERT_NE(screenObject, nullptr);
  call("ButtonTruckSelection");
  screenObject->setActive(true);
  auto* trucks = screenObject->getComponent<convoy::test>();
  ASSERT_NE(trucks, nullptr);
  // The animator's flag falls to false when a truck change starts and is true again once the
  // change is over, so it tells whether a press started one.
  auto parameter = [&] { return trucks->anim->GetBool("Button"); };

  int before = clicks();
  trucks->OnBackButton();
  EXPECT_EQ(trucks->truckNo, 0);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_FALSE(parameter());
  // 130 frames are about 2.2 s, enough for the change to finish.
  for (int i = 0; i < 130; ++i) engine->frame(kFrame);
  EXPECT_TRUE(parameter());

  // Two presses with no frame between them must both count, taking the index from 0 to 2, the last
  // truck.
  trucks->OnNextButton();
  trucks->OnNextButton();
  for (int i = 0; i < 130; ++i) engine->frame(kFrame);
  ASSERT_EQ(trucks->truckNo, 2);
  before = clicks();
  trucks->OnNextButton();
  EXPECT_EQ(trucks->truckNo, 2);
  EXPECT_EQ(clicks(), before);
  // Still true straight after the press, so no change was started.
  EXPECT_TRUE(parameter());
}
