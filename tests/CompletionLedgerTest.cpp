// A level's experience and coins land together or not at all: wherever a kill cuts a completion
// short, the next start finishes it (and only it), and a completion that did land is never paid
// twice.

#include "state/CompletionLedger.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "SaveTestSupport.h"
#include "TestFolder.h"
#include "app/GameTypes.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Services.h"
#include "state/GameConstants.h"
#include "state/NrbfCodec.h"

using namespace convoy;
namespace fs = std::filesystem;

namespace {

constexpr const char* kHolderScene = R"({"objects": [{"name": "Holder", "components": [{"type": "DataHandler",
  "Data": {"isFirstTime": true, "isUnlimitedAmmo": false, "coins": 300, "chapters": [], "continuesDaysPlaying": 0,
           "Guns": [{"isUnlock": true, "Ammo": 60}, {"isUnlock": false, "Ammo": 0}, {"isUnlock": false, "Ammo": 0},
                    {"isUnlock": false, "Ammo": 0}, {"isUnlock": false, "Ammo": 0}]}}]}]})";

/// One start of the game on folder: the save-record holder's first creation finishes what the
/// last run left.
void startOn(const fs::path& folder, engine::PreferenceStore& prefs) {
  engine::EngineConfig config = enginetest::testConfig();
  config.dataDir = folder;
  engine::Engine engine(config);
  engine.setPrefs(&prefs);
  registerGameTypes(engine.types());
  engine.setServices(std::make_unique<engine::Services>(engine.config()));
  ASSERT_TRUE(engine.loadSceneFromText("Main_Menu", kHolderScene));
}

void writeSave(const fs::path& folder, int32_t coins) {
  GameData record;
  record.coins = coins;
  record.Guns = std::vector<std::optional<PlayerGun>>(5, PlayerGun{false, 10});
  fs::create_directories(folder / "Data");
  save_test::writeBytes(folder / "Data" / "GameData", NrbfCodec::write(record));
}

int32_t savedCoins(const fs::path& folder) {
  NrbfReadResult read = NrbfCodec::read(save_test::readBytes(folder / "Data" / "GameData"));
  return read.status == NrbfReadResult::Status::Record ? read.record.coins : -1;
}

}  // namespace

TEST(CompletionLedger, EveryPointAKillCanStopACompletionAtIsFinishedOnceAtTheNextStart) {
  enginetest::QuietLog quiet;
  struct Case {
    const char* what;
    const char* pending;
    int32_t xp, unlock, shootingUnlock;  // as the kill left them
    int32_t coins;                       // in the save; -1: no save file at all
    int32_t wantXp, wantUnlock, wantShootingUnlock, wantCoins;
  };
  // Transport level 1 from 1000 XP and 2300 coins with the counter at 1; shooting level 3 with
  // its counter at 3. The save's default record holds 300 coins.
  const Case cases[] = {
      {"killed right after writing the completion down", "transport 1000 2300 500", 1000, 1, 3, 2300, 1500, 10, 3, 2800},
      {"killed after the experience", "transport 1000 2300 500", 1500, 1, 3, 2300, 1500, 10, 3, 2800},
      {"killed after experience and unlock", "transport 1000 2300 500", 1500, 10, 3, 2300, 1500, 10, 3, 2800},
      {"killed after the save, before the record was cleared", "transport 1000 2300 500", 1500, 10, 3, 2800, 1500, 10, 3, 2800},
      {"a shooting level, killed before its coins", "shooting 1000 2300 500", 1000, 1, 3, 2300, 1000, 1, 4, 2800},
      {"a shooting level that landed", "shooting 1000 2300 500", 1000, 1, 4, 2800, 1000, 1, 4, 2800},
      {"coins of two completions whose saves failed", "transport 1500 2300 1000", 2000, 10, 3, 2300, 2000, 10, 3, 3300},
      {"the save gone since: the coins go to the new one", "transport 1000 2300 500", 1500, 10, 3, -1, 1500, 10, 3, 800},
      {"nothing pending", "", 1000, 1, 3, 2300, 1000, 1, 3, 2300},
      {"a record that is no completion is dropped", "transport lots", 1000, 1, 3, 2300, 1000, 1, 3, 2300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = testfiles::freshFolder(c.what);
    {
      engine::PreferenceStore prefs(folder / "prefs");
      prefs.setString(CompletionLedger::kPendingKey, c.pending);
      prefs.setInt(GameConstants::XPKey, c.xp);
      prefs.setInt(GameConstants::currentLevelPref_transport, 1);
      prefs.setInt(GameConstants::unlockLevelPref_transport, c.unlock);
      prefs.setInt(GameConstants::currentLevelPref_shooting, 3);
      prefs.setInt(GameConstants::unlockLevelPref_shooting, c.shootingUnlock);
    }
    if (c.coins >= 0) writeSave(folder, c.coins);
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start == 0 ? "the next start" : "the one after it");
      engine::PreferenceStore prefs(folder / "prefs");
      startOn(folder, prefs);
      EXPECT_EQ(prefs.getInt(GameConstants::XPKey, 0), c.wantXp);
      EXPECT_EQ(prefs.getInt(GameConstants::unlockLevelPref_transport, 1), c.wantUnlock);
      EXPECT_EQ(prefs.getInt(GameConstants::unlockLevelPref_shooting, 1), c.wantShootingUnlock);
      EXPECT_EQ(savedCoins(folder), c.wantCoins);
      EXPECT_EQ(prefs.getString(CompletionLedger::kPendingKey, "x"), "");
    }
  }
}

TEST(CompletionLedger, TheRecordReadsBackAsWritten) {
  const CompletionLedger::Pending p{CompletionLedger::Mode::Shooting, -7, 2147483647, 1500};
  std::optional<CompletionLedger::Pending> back = CompletionLedger::decode(CompletionLedger::encode(p));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->mode, p.mode);
  EXPECT_EQ(back->xpBefore, p.xpBefore);
  EXPECT_EQ(back->coinsBefore, p.coinsBefore);
  EXPECT_EQ(back->coinsOwed, p.coinsOwed);
  for (const char* bad : {"", "transport", "flying 1 2 3", "transport 1 2 3 4", "shooting 1 2 -3", "transport 1 2 x"}) {
    EXPECT_FALSE(CompletionLedger::decode(bad)) << bad;
  }
}

// The preferences of a completion are on the disk itself when it returns, as the save is: a power
// cut right after it cannot keep the coins and lose the experience.
TEST(CompletionLedger, ACompletionLeavesNothingUnsynced) {
  enginetest::QuietLog quiet;
  const fs::path folder = testfiles::freshFolder();
  engine::PreferenceStore prefs(folder / "prefs");
  engine::EngineConfig config = enginetest::testConfig();
  config.dataDir = folder;
  engine::Engine engine(config);
  engine.setPrefs(&prefs);
  registerGameTypes(engine.types());
  engine.setServices(std::make_unique<engine::Services>(engine.config()));
  ASSERT_TRUE(engine.loadSceneFromText("Level1", kHolderScene));
  for (CompletionLedger::Mode mode : {CompletionLedger::Mode::Transport, CompletionLedger::Mode::Shooting}) {
    prefs.setInt("Other", static_cast<int32_t>(mode));
    ASSERT_TRUE(prefs.hasUnsyncedChanges());
    CompletionLedger::complete(prefs, mode);
    EXPECT_FALSE(prefs.hasUnsyncedChanges());
  }
  EXPECT_EQ(prefs.getInt(GameConstants::XPKey, 0), 500);
  EXPECT_EQ(savedCoins(folder), 1300);
  EXPECT_EQ(prefs.getString(CompletionLedger::kPendingKey, "x"), "");
}
