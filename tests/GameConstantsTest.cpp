/*
 * Checks the preference keys and the level progress rules built on them: what finishing a level
 * unlocks, best times, the rating prompt and the step to the next level. LevelKeyRules works on
 * the PreferenceStore it is given, so a test sets keys, calls a rule and reads the keys back.
 * isfromshootingmode is static and shared by the whole process, so the fixture clears it before
 * and after each of its tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "platform/core/PreferenceStore.h"
#include "state/GameConstants.h"
#include "state/LevelKeyRules.h"

using convoy::GameConstants;
using convoy::LevelKeyRules;

namespace {

struct LevelKeys : ::testing::Test {
  enginetest::QuietLog quiet;
  engine::PreferenceStore prefs{testfiles::freshFolder() / "prefs"};
  void SetUp() override { GameConstants::isfromshootingmode = false; }
  void TearDown() override { GameConstants::isfromshootingmode = false; }
};

}  // namespace

TEST(GameConstants, StartsWithTheValuesOfAFreshRun) {
  // Nothing else in this test binary writes the flags without putting them back.
  EXPECT_FALSE(GameConstants::isWatchVideoPlayLevel);
  EXPECT_FALSE(GameConstants::isTransportLevel);
  EXPECT_FALSE(GameConstants::isShootingLevel);
  EXPECT_FALSE(GameConstants::isfromshootingmode);
  EXPECT_EQ(GameConstants::vehicleNo, 0);
  // The literal text is compared because progress is stored under it: a changed letter would leave
  // existing progress unread. The shooting keys have a small s.
  EXPECT_EQ(GameConstants::currentLevelPref_transport, "SelectedLevelPrefTransport");
  EXPECT_EQ(GameConstants::unlockLevelPref_transport, "unlockLevelPrefTransport");
  EXPECT_EQ(GameConstants::currentLevelPref_shooting, "SelectedLevelPrefshooting");
  EXPECT_EQ(GameConstants::unlockLevelPref_shooting, "unlockLevelPrefshooting");
}

TEST(GameConstants, ComposedKeysAreThePrefixAndTheNumberInDecimal) {
  EXPECT_EQ(GameConstants::unLockTruckKey(2), "unLockTruck2");
  EXPECT_EQ(GameConstants::unLockTruckKey(10), "unLockTruck10");
  EXPECT_EQ(GameConstants::GunKey(1), "Gun1");
  EXPECT_EQ(GameConstants::GunKey(12), "Gun12");
  EXPECT_EQ(static_cast<int>(convoy::VehicleNo::Bus), 6);
}

TEST_F(LevelKeys, TransportCompletionUnlocksNineMoreOnlyAtTheFrontier) {
  struct Case {
    const char* what;
    int selected;  // 0: key missing
    int unlock;    // 0: key missing
    int unlockAfter;
  };
  // A missing key counts as level 1, so a fresh install finishes level 1 at the frontier and gets
  // 1 + 9 = 10. Level 10 at the frontier gives 10 + 9 = 19, while level 3 with 10 unlocked leaves
  // the unlock alone.
  const Case cases[] = {
      {"fresh install, level 1", 0, 0, 10},
      {"level 1 stored, unlock missing", 1, 0, 10},
      {"level 10 at the frontier", 10, 10, 19},
      {"a level below the frontier", 3, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own store, or the 500 points would add up from case to case.
    engine::PreferenceStore store{testfiles::freshFolder(c.what) / "prefs"};
    if (c.selected) store.setInt(GameConstants::currentLevelPref_transport, c.selected);
    if (c.unlock) store.setInt(GameConstants::unlockLevelPref_transport, c.unlock);
    EXPECT_EQ(LevelKeyRules::completeTransportLevel(store), c.unlockAfter);
    EXPECT_EQ(store.getInt(GameConstants::unlockLevelPref_transport, -1), c.unlockAfter);
    EXPECT_EQ(store.getInt(GameConstants::XPKey, -1), 500);
  }
}

TEST_F(LevelKeys, TransportCompletionReadsBackTenWhenNothingWasStored) {
  prefs.setInt(GameConstants::currentLevelPref_transport, 4);  // not the frontier (default 1)
  // The missing unlock key counts as 1 in the frontier check, but the returned value falls back to
  // 10 and no unlock is stored. The points are still added on each call: 500 + 500 = 1000.
  EXPECT_EQ(LevelKeyRules::completeTransportLevel(prefs), 10);
  EXPECT_FALSE(prefs.has(GameConstants::unlockLevelPref_transport));
  EXPECT_EQ(LevelKeyRules::completeTransportLevel(prefs), 10);
  EXPECT_EQ(prefs.getInt(GameConstants::XPKey, 0), 1000);
}

TEST_F(LevelKeys, ShootingCompletionUnlocksOneAndAReplayChangesNothing) {
  prefs.setInt(GameConstants::currentLevelPref_shooting, 3);
  prefs.setInt(GameConstants::unlockLevelPref_shooting, 3);
  LevelKeyRules::completeShootingLevel(prefs);
  EXPECT_EQ(prefs.getInt(GameConstants::unlockLevelPref_shooting, 0), 4);
  prefs.setInt(GameConstants::currentLevelPref_shooting, 2);
  LevelKeyRules::completeShootingLevel(prefs);
  EXPECT_EQ(prefs.getInt(GameConstants::unlockLevelPref_shooting, 0), 4);
  // Unlike the transport rule, the shooting rule gives no points.
  EXPECT_FALSE(prefs.has(GameConstants::XPKey));
}

TEST_F(LevelKeys, WonLevelsKeepTheirBestTimeLeft) {
  EXPECT_LT(LevelKeyRules::transportBest(prefs, 4), 0.0f) << "never won";
  struct Step {
    float left, best;
  };
  // The steps share level 4 and build on each other: only a larger time replaces the best, and a
  // negative or NaN time is ignored.
  for (Step st : {Step{40, 40}, Step{25, 40}, Step{71, 71}, Step{-3, 71}, Step{NAN, 71}}) {
    LevelKeyRules::recordTransportWin(prefs, 4, st.left);
    EXPECT_FLOAT_EQ(LevelKeyRules::transportBest(prefs, 4), st.best) << "after " << st.left;
  }
  // 0 is a real result, since a negative best stands for never won; wonLine then leaves out the
  // time. Fractions are cut off, so 600.9 shows as 10:00.
  LevelKeyRules::recordTransportWin(prefs, 9, 0.0f);
  EXPECT_FLOAT_EQ(LevelKeyRules::transportBest(prefs, 9), 0.0f) << "won at the last second still counts";
  EXPECT_EQ(LevelKeyRules::wonLine(LevelKeyRules::transportBest(prefs, 9)), "DONE");
  EXPECT_EQ(LevelKeyRules::wonLine(71), "DONE 01:11 LEFT");
  EXPECT_EQ(LevelKeyRules::wonLine(600.9f), "DONE 10:00 LEFT");
  EXPECT_FALSE(LevelKeyRules::shootingWon(prefs, 2));
  LevelKeyRules::recordShootingWin(prefs, 2);
  EXPECT_TRUE(LevelKeyRules::shootingWon(prefs, 2));
  EXPECT_FALSE(LevelKeyRules::shootingWon(prefs, 3));
}

TEST_F(LevelKeys, AnUnlockValueAtTheEndOfTheIntRangeDoesNotWrap) {
  // Equal values put the level at the frontier, where 9 would be added. Past the largest int that
  // is undefined behaviour, so the result must stay at the limit.
  prefs.setInt(GameConstants::currentLevelPref_transport, 2147483647);
  prefs.setInt(GameConstants::unlockLevelPref_transport, 2147483647);
  EXPECT_EQ(LevelKeyRules::completeTransportLevel(prefs), 2147483647);
}

TEST_F(LevelKeys, RatingPromptComesEveryFourthCountedCompletionUntilNeverAskAgain) {
  std::vector<bool> prompts;
  for (int i = 0; i < 8; ++i) prompts.push_back(LevelKeyRules::countRatingPrompt(prefs));
  EXPECT_EQ(prompts, (std::vector<bool>{false, false, false, true, false, false, false, true}));
  // The stored count runs one ahead of the calls: 9 after eight. Once RateUsKey is 1 the rule
  // neither prompts nor counts.
  EXPECT_EQ(prefs.getInt(GameConstants::RateItKey, 0), 9);
  prefs.setInt(GameConstants::RateUsKey, 1);
  EXPECT_FALSE(LevelKeyRules::countRatingPrompt(prefs));
  EXPECT_EQ(prefs.getInt(GameConstants::RateItKey, 0), 9);
}

TEST_F(LevelKeys, NextButtonGoesOnUpToTheLastLevelOfEachMode) {
  struct Case {
    bool transport;
    int stored;  // 0: key missing
    bool goesOn;
    int storedAfter;
    bool fromShootingAfter;
  };
  // The modes end differently: transport at 10 refuses to go on yet stores 11, and stays at 11
  // after that, while shooting at 8 leaves the number alone.
  const Case cases[] = {
      {true, 0, true, 2, false},   // missing: read as 0 for the test, 1 for the step
      {true, 4, true, 5, false},   {true, 10, false, 11, false}, {true, 11, false, 11, false},
      {false, 0, true, 2, true},   {false, 7, true, 8, true},   {false, 8, false, 8, false},
  };
  for (const Case& c : cases) {
    std::string name = c.transport ? "transport" : "shooting";
    name += std::to_string(c.stored);
    SCOPED_TRACE(name);
    engine::PreferenceStore store{testfiles::freshFolder(name) / "prefs"};
    const std::string& key =
        c.transport ? GameConstants::currentLevelPref_transport : GameConstants::currentLevelPref_shooting;
    if (c.stored) store.setInt(key, c.stored);
    GameConstants::isfromshootingmode = c.transport;  // a transport next clears it, a shooting one sets it
    bool goesOn = c.transport ? LevelKeyRules::nextTransportLevel(store) : LevelKeyRules::nextShootingLevel(store);
    EXPECT_EQ(goesOn, c.goesOn);
    EXPECT_EQ(store.getInt(key, 0), c.storedAfter);
    if (c.goesOn) {
      EXPECT_EQ(GameConstants::isfromshootingmode, c.fromShootingAfter);
    }
  }
}
