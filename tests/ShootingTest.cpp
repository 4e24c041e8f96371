// The shooting mode's own components: the loadout from the save record, the health bar, the kill
// count and the sniper grant of a level's set-up, and the gun selection's ring and purchases (on
// the menu scene as authored).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "EngineTestSupport.h"
#include "GameplaySceneSupport.h"
#include "TestFolder.h"
#include "app/GameTypes.h"
#include "frontend/GunSelectionHandler.h"
#include "frontend/Menus_Script_Handler.h"
#include "levelplay/Gameplay_Script_Handler.h"
#include "levelplay/TimeScript.h"
#include "platform/core/PreferenceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Services.h"
#include "shooting/LevelsArchitecture_shooting.h"
#include "shooting/SetGuns.h"
#include "shooting/SetPlayerHealth.h"
#include "shooting/ShootingLevelCheck.h"
#include "platform/core/SceneLoader.h"
#include "state/DataHandler.h"
#include "state/GameConstants.h"
#include "state/SaveLoadManager.h"

using namespace convoy;

namespace {

// The time step of the simulated frames; waits are counted in these, so 120 of them make two
// seconds.
constexpr float kFrame = 1.0f / 60.0f;

/// A game engine with the game's types, in a data folder of its own.
struct GameFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  // Declared before the engine, which is given a bare pointer to it: members are destroyed in
  // reverse order, so the store is still there while the engine's objects go.
  std::unique_ptr<engine::PreferenceStore> prefs;
  std::unique_ptr<engine::Engine> engine;

  void SetUp() override {
    // The mode flags are static and outlast a single test, so both are set here before any scene
    // loads, and the shooting flag is cleared again in TearDown.
    GameConstants::isTransportLevel = false;
    GameConstants::isShootingLevel = true;
    prefs = std::make_unique<engine::PreferenceStore>(folder / "prefs");
    engine::EngineConfig config = enginetest::testConfig();
    config.dataDir = folder;
    engine = std::make_unique<engine::Engine>(config);
    engine->setPrefs(prefs.get());
    registerGameTypes(engine->types());
    engine->setBuildScenes(engine::readBuildScenes(config.assetsDir));
    engine->setServices(std::make_unique<engine::Services>(engine->config()));
  }
  void TearDown() override {
    // The engine goes before the flag changes, so its objects end under the mode they ran in.
    engine.reset();
    GameConstants::isShootingLevel = false;
  }
};

// --- Loadout -----------------------------------------------------------------------------------------

/// A weapon list of seven with 30-round magazines, 12 rounds in reserve and none owned.
struct Loadout {
  engine::Engine engine{enginetest::testConfig()};
  // This pointer and those in guns refer to components owned by the engine above, and are valid as
  // long as the Loadout lives.
  engine::WeaponHolder* holder = nullptr;
  std::vector<engine::Weapon*> guns;
  Loadout() {
    engine::GameObject& o = engine.createObject("Player");
    holder = &o.addComponent<engine::WeaponHolder>();
    for (int i = 0; i < 7; ++i) {
      auto& w = o.createChild("W" + std::to_string(i)).addComponent<engine::Weapon>();
      w.magazineSize = 30;
      w.magazine = 0;
      w.reserve = 12;
      // The same order as the holder's own list, so guns[3] and holder->weapons[3] are one weapon.
      guns.push_back(&w);
      holder->weapons.push_back(&w);
    }
  }
};

// Builds a record whose gun list may have any length, so a test can also pass more entries than
// the game uses.
GameData recordWith(std::vector<PlayerGun> guns, bool unlimited = false) {
  GameData d;
  d.isUnlimitedAmmo = unlimited;
  // The list is optional and starts out absent; it has to be created before entries can be added.
  d.Guns.emplace();
  for (const PlayerGun& g : guns) d.Guns->push_back(g);
  return d;
}

// Entry i of the record belongs to weapon i + 1, so the third entry used here must grant weapon 3
// and no other. With 45 rounds, 30 fill the magazine and 15 replace the reserve; with 30 or fewer
// nothing is left over and the reserve stays at 12. Unlimited ammunition ignores the recorded 5
// and gives a full magazine with 1000 in reserve.
TEST(SetGuns, TheRecordsRoundsFillTheMagazineFirstAndTheRestGoesToTheReserve) {
  struct Case {
    const char* what;
    int32_t ammo;
    bool unlimited;
    int32_t magazine, reserve;
  } cases[] = {
      {"more than a magazine", 45, false, 30, 15},
      {"exactly a magazine", 30, false, 30, 12},  // the reserve keeps its scene value
      {"less than a magazine", 7, false, 7, 12},
      {"nothing", 0, false, 0, 12},
      {"unlimited ammunition", 5, true, 30, 1000},
  };
  for (const Case& c : cases) {
    Loadout l;
    SetGuns::grant(recordWith({{false, 0}, {false, 0}, {true, c.ammo}}, c.unlimited), *l.holder);
    EXPECT_TRUE(l.guns[3]->owned) << c.what;
    EXPECT_EQ(l.guns[3]->magazine, c.magazine) << c.what;
    EXPECT_EQ(l.guns[3]->reserve, c.reserve) << c.what;
    // Weapons 1 and 2 have entries that are not unlocked, while the rest have no entry that
    // applies; neither kind may become owned.
    for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_FALSE(l.guns[i]->owned) << c.what << " weapon " << i;
  }
}

TEST(SetGuns, OnlyTheFirstFiveEntriesCountAndWeaponsZeroAndSixAreLeftAlone) {
  Loadout l;
  l.guns[0]->owned = true;
  // The first entry's 40 rounds become 30 + 10 in weapon 1, and the fifth entry's 10 go into
  // weapon 5. Weapon 0 was owned beforehand and must stay so, as no entry maps to it.
  SetGuns::grant(recordWith({{true, 40}, {false, 0}, {false, 0}, {false, 0}, {true, 10}, {true, 99}}), *l.holder);
  EXPECT_TRUE(l.guns[0]->owned);
  EXPECT_TRUE(l.guns[1]->owned);
  EXPECT_EQ(l.guns[1]->magazine, 30);
  EXPECT_EQ(l.guns[1]->reserve, 10);
  EXPECT_TRUE(l.guns[5]->owned);
  EXPECT_EQ(l.guns[5]->magazine, 10);
  EXPECT_FALSE(l.guns[6]->owned);  // the sixth entry grants nothing
  EXPECT_EQ(l.guns[6]->magazine, 0);
}

// --- Health bar -----------------------------------------------------------------------------------

TEST(SetPlayerHealth, TheBarShowsTheHealthOutOfAHundredAndNoBarIsNoTrouble) {
  engine::Engine engine{enginetest::testConfig()};
  engine::GameObject& player = engine.createObject("Player");
  auto& health = player.addComponent<engine::PlayerHealth>();
  engine::GameObject& hud = engine.createObject("Hud");
  auto& bar = hud.addComponent<engine::Image>();
  // Starts away from the expected 1.0, so the first check passes only if the component has really
  // written the bar.
  bar.fillAmount = 0.2f;
  auto& shown = hud.addComponent<SetPlayerHealth>();
  shown.healthbar = &bar;
  // Has no bar assigned. It must still find the player's health, checked through ht below, and run
  // its frames without a reported failure.
  auto& bare = engine.createObject("Bare").addComponent<SetPlayerHealth>();
  engine.frame(kFrame);
  EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
  health.takeDamage(63.0f);
  engine.frame(kFrame);
  // 100 - 63 leaves 37 health, which is 0.37 of the bar.
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.37f);
  EXPECT_EQ(bare.ht.get(), &health);
  EXPECT_EQ(engine.failureCount(), 0);
}

// --- A shooting level's set-up ----------------------------------------------------------------------

/// The smallest gameplay scene a shooting level runs in: the controller's briefing, kill counter
/// and map, the first-person rig with seven weapons, and level 1 with three enemies to kill.
std::string levelScene(bool sniper) {
  // The weapons are needed twice: as child objects in the rig, and as a list of paths by which the
  // holder refers to them. Both strings are built in one loop so that their order agrees.
  std::string weapons, list;
  for (int i = 0; i < 7; ++i) {
    // A comma goes before each item but the first, as JSON allows none after the last.
    weapons += std::string(i ? "," : "") + R"({"name": "W)" + std::to_string(i) +
               R"(", "active": false, "components": [{"type": "Weapon", "owned": )" + (i == 0 ? "true" : "false") + "}]}";
    list += std::string(i ? "," : "") + "\"FPS/Player/W" + std::to_string(i) + "\"";
  }
  // The weapon list asks to start with weapon 1 although weapon 0 alone is owned, which lets a
  // test see the fallback. The null at the head of totalLevels_Shooting makes the level number its
  // own index. The level check test finds the Enemies object by its exact text, so changing its
  // spelling or spacing here means changing it there too.
  return R"({"objects": [
    {"name": "GameController", "components": [{"type": "Gameplay_Script_Handler", "isTesting": true,
      "selectedLevel_Prefs_shootinglevel": 1, "totalLevels_Shooting": [null, "Level"], "map_transport": "Map",
      "TargetsKilled": "Kills", "objective_dailoug": "Brief", "gp_2": "CameraAndReset", "gp_4": "Horn"},
      {"type": "TimeScript", "TimerVal": 60, "mm_ss": true, "TimerText": "Clock/Text", "Time_clock": "Clock"}]},
    {"name": "Map"},
    {"name": "CameraAndReset"},
    {"name": "Horn"},
    {"name": "Clock", "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
    {"name": "Kills", "components": [{"type": "Text"}]},
    {"name": "Brief", "active": false, "children": [{"name": "Frame"},
      {"name": "Box", "children": [{"name": "Message", "components": [{"type": "Text"}]}]}]},
    {"name": "FPS", "active": false, "children": [{"name": "Player", "components": [
      {"type": "WeaponHolder", "startWeapon": 1, "weapons": [)" + list + R"(]},
      {"type": "FpsPlayer", "weapons": "FPS/Player"}, {"type": "PlayerHealth"}], "children": [)" + weapons + R"(]}]},
    {"name": "Controls", "active": false},
    {"name": "Minimap", "active": false},
    {"name": "Level", "active": false, "components": [{"type": "LevelsArchitecture_shooting",
      "fPSPlayer": "FPS/Player", "FPS_Parent": "FPS", "Fps_Player_new": "FPS/Player", "FPS_controls": "Controls",
      "Enemies": "Level/Enemies", "TotalNoEnemies": 3, "Minimap": "Minimap", "playerPos": "Level/Start",
      "Cutscene": "Level/Cut", "Cutscene_delay": 0, "isSniperlevel": )" + (sniper ? "true" : "false") + R"(}],
     "children": [{"name": "Start", "position": [5, 0, 7], "rotation": [0, 90, 0]}, {"name": "Cut", "active": false},
                  {"name": "Enemies", "active": false}]}
  ]})";
}

// Tests call load first; until then both pointers are null. The engine owns what they point to, so
// they hold for the loaded scene and no longer.
struct LevelFixture : GameFixture {
  Gameplay_Script_Handler* gsh = nullptr;
  LevelsArchitecture_shooting* level = nullptr;
  // Returns nothing because the ASSERT macros need a void function; the results go into the
  // members instead.
  void load(bool sniper) {
    ASSERT_TRUE(engine->loadSceneFromText("Level1", levelScene(sniper)));
    gsh = engine->findObjectOfType<Gameplay_Script_Handler>();
    level = engine->findObjectOfType<LevelsArchitecture_shooting>();
    ASSERT_NE(level, nullptr);
  }
  // Reads the text on the counter itself, so a count that is kept but not displayed fails the
  // test.
  std::string kills() { return engine->find("Kills")->getComponent<engine::Text>()->text; }
  /// One death notification, as the scene's binding delivers it (the completion it may run meets
  /// this scene's missing panels and sounds, which the engine reports and skips).
  void kill() { engine->callOperation(*level, "EnemiesKilled"); }
};

TEST_F(LevelFixture, TheLevelStartsAtItsStartPointWithTheBriefingAndCountsKillsToTheLast) {
  load(false);
  EXPECT_EQ(LevelsArchitecture_shooting::instance.get(), level);
  EXPECT_FALSE(engine->find("Map")->activeSelf());
  // On foot: no camera, reset or horn control, and no clock, which does not run either.
  EXPECT_FALSE(engine->find("CameraAndReset")->activeSelf());
  EXPECT_FALSE(engine->find("Horn")->activeSelf());
  EXPECT_FALSE(engine->find("Clock")->activeSelf());
  EXPECT_TRUE(engine->find("GameController")->getComponent<TimeScript>()->Stop);
  EXPECT_TRUE(engine->find("Brief")->activeSelf());
  EXPECT_TRUE(engine->find("FPS/Player")->activeInHierarchy());
  EXPECT_TRUE(engine->find("Controls")->activeSelf());
  EXPECT_EQ(engine->find("FPS/Player")->transform().position(), (engine::Vector3{5, 0, 7}));
  EXPECT_EQ(level->selectedLevel_Prefs_Shooting, 1);
  // The counter is checked after one frame, while everything above must already be in place once
  // the scene has loaded.
  engine->frame(kFrame);
  EXPECT_EQ(kills(), "0 / 3");

  kill();
  kill();
  EXPECT_EQ(kills(), "2 / 3");
  // Checked at two of three kills, so that the same flag being set after the next kill ties the
  // completion to the last enemy.
  EXPECT_FALSE(gsh->level_complete_or_fail_event);
  kill();
  EXPECT_EQ(kills(), "3 / 3");
  EXPECT_TRUE(gsh->level_complete_or_fail_event);
  // One more death (an enemy wired twice, say) counts on past the total.
  kill();
  // Three enemies less four deaths is -1: the remainder is not held at zero, and the counter shows
  // four kills out of three.
  EXPECT_EQ(level->RemainingNoEnemies, -1);
  EXPECT_EQ(kills(), "4 / 3");
}

TEST_F(LevelFixture, ASniperLevelHandsOverTheSniperWeaponToStartWith) {
  load(true);
  engine->frame(kFrame);
  engine::WeaponHolder& holder = *level->fPSPlayer->weapons;
  // The scene gives weapon 6 as not owned, so the ownership seen here was granted by the level's
  // set-up.
  EXPECT_TRUE(holder.weapons[6]->owned);
  EXPECT_EQ(holder.startWeapon, 6);
  // The starting choice must also be the weapon in hand after a frame, not just a stored setting.
  EXPECT_EQ(holder.current, 6);
}

TEST_F(LevelFixture, OtherLevelsLeaveTheWeaponListAsTheLoadoutMadeIt) {
  load(false);
  engine->frame(kFrame);
  engine::WeaponHolder& holder = *level->fPSPlayer->weapons;
  EXPECT_FALSE(holder.weapons[6]->owned);
  EXPECT_EQ(holder.startWeapon, 1);
  EXPECT_EQ(holder.current, 0);  // weapon 1 is not owned here, so the first owned one
}

TEST_F(LevelFixture, TheCutSceneHidesTheControlsForItsLength) {
  load(false);
  // The scene has a delay of 0, so the length is set here and the cut scene started by hand after
  // loading.
  level->Cutscene_delay = 2;
  level->cutscenecalled();
  EXPECT_TRUE(engine->find("Level/Cut")->activeSelf());
  EXPECT_FALSE(engine->find("Controls")->activeSelf());
  // 110 frames are about 1.83 seconds, short of the 2 second delay; the 15 that follow bring it to
  // about 2.08. Staying clear of frame 120 on both sides keeps rounding in the summed time from
  // deciding the result.
  for (int i = 0; i < 110; ++i) engine->frame(kFrame);
  EXPECT_FALSE(engine->find("Controls")->activeSelf());
  for (int i = 0; i < 15; ++i) engine->frame(kFrame);
  EXPECT_TRUE(engine->find("Controls")->activeSelf());
  EXPECT_FALSE(engine->find("Level/Cut")->activeSelf());
}

// The check reads a scene's data and reports problems without playing the level. Enemy A is
// complete and wired to the level, and enemy B is neither, so the report must name B and stay
// silent about A.
TEST_F(GameFixture, TheLevelCheckFindsAKillCountThatCanNeverBeReached) {
  GameConstants::isShootingLevel = false;  // only the data: nothing starts
  std::string scene = levelScene(true);
  // Two enemies, one of them wired to the level, while the level waits for three kills; and no
  // scoped weapon at index 6 for the sniper level.
  std::string enemies = R"({"name": "Enemies", "active": false, "components": [{"type": "CombatArea"}], "children": [
      {"name": "A", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "CapsuleCollider"},
        {"type": "EnemyAgent", "onDeath": [{"target": "Level", "component": "LevelsArchitecture_shooting",
                                            "operation": "EnemiesKilled"}]}]},
      {"name": "B", "components": [{"type": "EnemyAgent"}]}]})";
  // Swaps the childless Enemies object for the one with two enemies. The text searched for and the
  // text measured must be the same, or the replacement would cut the JSON in the wrong place.
  scene.replace(scene.find(R"({"name": "Enemies", "active": false})"), std::string(R"({"name": "Enemies", "active": false})").size(), enemies);
  ASSERT_TRUE(engine->loadSceneFromText("Level1", scene));
  engine::SceneReport report;
  checkShootingLevels(*engine, engine->scene(), "Level1.json", report);
  // The object's path is put in front of its message, so one search can check both what was
  // reported and where.
  std::vector<std::string> lines;
  for (const auto& issue : report.issues) lines.push_back(issue.object + ": " + issue.message);
  auto has = [&](const std::string& text) {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  };
  // Enemy A alone calls EnemiesKilled, which gives 1 against the 3 in the level's data.
  EXPECT_TRUE(has("Level: shooting level 1: TotalNoEnemies is 3 but 1 enemies report their deaths"));
  EXPECT_TRUE(has("Level/Enemies/B: shooting level 1: its death is not bound"));
  EXPECT_TRUE(has("Level/Enemies/B: shooting level 1: an enemy needs a Rigidbody and a collider"));
  EXPECT_TRUE(has("a sniper level needs a scoped weapon at index 6"));
  // These three guard against false alarms: enemy A has its body, collider and binding, and the
  // scene does provide the player object and its health.
  EXPECT_FALSE(has("Level/Enemies/A"));
  EXPECT_FALSE(has("Fps_Player_new"));
  EXPECT_FALSE(has("no PlayerHealth"));
}

// --- The gun selection ----------------------------------------------------------------------------

struct GunSelectionFixture : GameFixture {
  GunSelectionHandler* guns = nullptr;
  // Reaches the gun selection as a player does, through the menu, with a frame after loading and
  // another after opening. The shooting flag set by the base fixture is cleared first, so a test
  // can see the selection turn it on.
  void open() {
    GameConstants::isShootingLevel = false;
    ASSERT_TRUE(engine->loadSceneNow("Main_Menu"));
    engine->frame(kFrame);
    engine->findObjectOfType<Menus_Script_Handler>()->Open_Gunselection();
    engine->frame(kFrame);
    guns = engine->findObjectOfType<GunSelectionHandler>();
    ASSERT_NE(guns, nullptr);
  }
  // Changes the coins in the saved file as well as in memory, starting from the reloaded record so
  // that its other fields are kept.
  void setCoins(int32_t coins) {
    GameData& d = DataHandler::ReloadData();
    d.coins = coins;
    SaveLoadManager::SaveDate(d);
  }
  // The raw bytes allow an exact before and after comparison, whichever field might have changed.
  std::string fileBytes() {
    std::ifstream in(SaveLoadManager::filePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
};

TEST_F(GunSelectionFixture, TheRingWrapsRoundBothWays) {
  open();
  const int n = static_cast<int>(guns->buses.size());
  // The expectations below rely on there being more than one gun, as stepping left has to land
  // somewhere else.
  ASSERT_EQ(n, 5);
  EXPECT_EQ(guns->GunNumber, 1);
  guns->LeftFun();
  // GunNumber counts from 1 and activeObjectIdx from 0: a step left from gun 1 gives number 5 and
  // index 4, and a step right from there returns to number 1.
  EXPECT_EQ(guns->GunNumber, n);
  EXPECT_EQ(guns->activeObjectIdx, n - 1);
  EXPECT_TRUE(shown(guns->buses[n - 1]));
  EXPECT_TRUE(shown(guns->specs[n - 1]));
  EXPECT_FALSE(shown(guns->buses[0]));
  guns->RightFun();
  EXPECT_EQ(guns->GunNumber, 1);
  EXPECT_TRUE(shown(guns->buses[0]));
  // The gun left behind must be hidden too, or two would show at once.
  EXPECT_FALSE(shown(guns->specs[n - 1]));
}

TEST_F(GunSelectionFixture, AnOwnedGunShowsSelectAndALockedOneItsPriceAndBuy) {
  open();
  EXPECT_TRUE(shown(guns->btnSelect));
  EXPECT_FALSE(shown(guns->buyButton));
  EXPECT_FALSE(guns->price->gameObject().activeSelf());
  // Moves from gun 1, which is owned, to gun 2, which is locked; its price picture and other list
  // entries are therefore at index 1.
  guns->RightFun();
  EXPECT_FALSE(shown(guns->btnSelect));
  EXPECT_TRUE(shown(guns->buyButton));
  EXPECT_TRUE(guns->price->gameObject().activeSelf());
  EXPECT_TRUE(guns->pricesSprite[1]->gameObject().activeSelf());
  EXPECT_FALSE(guns->pricesSprite[0]->gameObject().activeSelf());
}

TEST_F(GunSelectionFixture, CoinsEqualToThePriceBuyTheGunAndLeaveNothing) {
  open();
  guns->RightFun();
  // Exactly the price of gun 2, the smallest amount that must be enough; it shows that the
  // comparison includes equality.
  setCoins(guns->prices[1]);
  guns->BuyButton();
  // Loaded from disk, so the purchase has to have been saved and not just shown.
  std::optional<GameData> saved = SaveLoadManager::LoadData();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->coins, 0);
  EXPECT_TRUE((*saved->Guns)[1]->isUnlock);
  EXPECT_TRUE(shown(guns->itemPurechesed));
  EXPECT_TRUE(shown(guns->btnSelect));
  EXPECT_FALSE(shown(guns->buyButton));
  // The coin display must follow the purchase at once, as no frame is run in between.
  EXPECT_EQ(guns->totalEarning->text, "0");
}

TEST_F(GunSelectionFixture, TooFewCoinsShowLessCoinsAndWriteNothing) {
  open();
  guns->RightFun();
  // One coin short, the other side of the limit from the exact price.
  setCoins(guns->prices[1] - 1);
  std::string before = fileBytes();
  guns->BuyButton();
  EXPECT_TRUE(shown(guns->lessCoins));
  EXPECT_FALSE(shown(guns->itemPurechesed));
  // A refused purchase leaves the contents of the save exactly as they were, coins and guns alike.
  EXPECT_EQ(fileBytes(), before);
  EXPECT_TRUE(shown(guns->buyButton));
  // The method is named after the purchase message, but it has to close the notice about too few
  // coins as well.
  guns->hideItemPurchesed();
  EXPECT_FALSE(shown(guns->lessCoins));
}

TEST_F(GunSelectionFixture, SelectStartsTheShootingLevel) {
  open();
  // Started with gun 1, which is owned, so no purchase is needed first.
  guns->SelectVehicle();
  EXPECT_TRUE(GameConstants::isShootingLevel);
  EXPECT_FALSE(GameConstants::isTransportLevel);
  EXPECT_TRUE(shown(guns->Loading));
  // The change of scene may take several frames; the loop stops on arrival and gives up after ten,
  // so a scene that never loads fails the check below instead of hanging.
  for (int i = 0; i < 10 && engine->activeSceneName() != "Level1"; ++i) engine->frame(kFrame);
  EXPECT_EQ(engine->activeSceneName(), "Level1");
}

}  // namespace

TEST_F(GunSelectionFixture, TheInHandMarkSaysWhatASniperLevelStartsWithAndItsLevelsAreTheSnipingOnes) {
  open();
  // The menu's list of sniper levels is the gameplay scene's.
  std::vector<int32_t> sniping;
  // Reads levels 1 to 6 from the gameplay scene and collects them in ascending order, which the
  // menu's list must match exactly, order included.
  for (int level = 1; level <= 6; ++level) {
    const auto& setup = scenetest::componentOf(scenetest::sceneObject("ShootingLevels/Level" + std::to_string(level)),
                                               "LevelsArchitecture_shooting");
    // A level that does not mention the setting counts as an ordinary one.
    if (setup.value("isSniperlevel", false)) sniping.push_back(level);
  }
  EXPECT_EQ(guns->sniperLevels, sniping);
  engine::Text* mark = guns->inHand->getComponent<engine::Text>();
  ASSERT_NE(mark, nullptr);
  struct Case {
    int32_t level;
    // Level 2 has no sniper, so the chosen gun is in hand from the start. In levels 5 and 6 the
    // sniper takes its place, and the first gun is reached with key 2, one above its number.
    std::string text;
  } cases[] = {{2, "IN HAND AS THE MISSION STARTS"}, {5, "SNIPER IN HAND, THIS GUN ON KEY 2"},
               {6, "SNIPER IN HAND, THIS GUN ON KEY 2"}};
  for (const Case& c : cases) {
    engine->prefs().setInt(GameConstants::currentLevelPref_shooting, c.level);
    // Works the text out again from the stored level, so one open menu can serve for all the
    // cases.
    guns->SetLock();
    EXPECT_EQ(mark->text, c.text) << "level " << c.level;
  }
  // The key follows the gun's number: gun 4 is on key 5, just as gun 1 was on key 2.
  EXPECT_EQ(GunSelectionHandler::inHandText(true, 4), "SNIPER IN HAND, THIS GUN ON KEY 5");
}
