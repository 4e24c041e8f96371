/*
 * Drives the real save path against a folder on disk: a scene with a DataHandler is loaded, which
 * writes a default record, and the tests then inspect the file, the captured log and the record in
 * memory. The fixture owns the engine and can start a second one on the same folder to stand for a
 * later run. Saves go through SaveLoadManager, while checks decode or compare the file's bytes
 * directly, so a mistake in loading cannot hide one in saving. A scene must be loaded before
 * DataHandler::Instance() is used.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "EngineTestSupport.h"
#include "SaveTestSupport.h"
#include "TestFolder.h"
#include "app/GameTypes.h"
#include "state/DataHandler.h"
#include "state/NrbfCodec.h"
#include "state/SaveLoadManager.h"

using namespace convoy;

namespace {

using save_test::kSceneWithHandler;

struct SaveFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  std::unique_ptr<engine::Engine> engine;

  void SetUp() override { start(); }
  void start() {
    // The old engine goes first, so two engines never exist side by side; plain assignment below
    // would build the new one before destroying the old.
    engine.reset();
    engine::EngineConfig config = enginetest::testConfig();
    config.dataDir = folder;
    engine = std::make_unique<engine::Engine>(config);
    registerGameTypes(engine->types());
  }
  std::filesystem::path saveFile() const { return folder / "Data" / "GameData"; }
  // Counts lines equal to the whole text, so a longer message that merely contains it does not add
  // to the count.
  int countLog(const std::string& line) const {
    int n = 0;
    for (const auto& l : engine::Log::captured()) n += l == line;
    return n;
  }
  // Decodes the file through NrbfCodec alone, leaving out LoadData, which moves an unreadable file
  // aside and would change what is being checked.
  GameData fileRecord() {
    auto bytes = save_test::readBytes(saveFile());
    NrbfReadResult r = NrbfCodec::read(bytes);
    EXPECT_EQ(r.status, NrbfReadResult::Status::Record) << r.message;
    return r.record;
  }
};

}  // namespace

TEST_F(SaveFixture, FirstRunWritesTheDefaultRecordOnceAndLaterRunsWriteNothing) {
  ASSERT_TRUE(engine->loadSceneFromText("Menu", kSceneWithHandler));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Data")) << "the desktop save folder is DATA/Data";
  EXPECT_EQ(countLog("Data Saved"), 1);
  EXPECT_EQ(fileRecord().coins, 300);
  EXPECT_EQ(SaveLoadManager::dataPath, (folder / "Data").string());

  auto before = std::filesystem::last_write_time(saveFile());
  // A second run of the app with a file already there.
  DataHandler::_instance = nullptr;
  start();
  ASSERT_TRUE(engine->loadSceneFromText("Menu", kSceneWithHandler));
  // The captured log spans both runs, so a total of one means the second run saved nothing.
  EXPECT_EQ(countLog("Data Saved"), 1);
  EXPECT_EQ(std::filesystem::last_write_time(saveFile()), before);
}

TEST_F(SaveFixture, ASecondHandlerWithAReloadedSceneRemovesItself) {
  ASSERT_TRUE(engine->loadSceneFromText("Menu", kSceneWithHandler));
  DataHandler* first = DataHandler::Instance();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(engine->loadSceneFromText("Menu", kSceneWithHandler));  // the menu scene again
  engine->frame(0.02f);
  EXPECT_EQ(DataHandler::Instance(), first);
  EXPECT_EQ(engine->findObjectsOfType<DataHandler>().size(), 1u);
  EXPECT_EQ(countLog("Data Saved"), 1);
}

TEST_F(SaveFixture, ReadModifyWriteAddsToWhatTheFileHolds) {
  ASSERT_TRUE(engine->loadSceneFromText("Menu", kSceneWithHandler));
  DataHandler::Instance()->Data.coins = 99999;  // stale memory must not matter
  // The file still holds 300, so 300 + 500 gives 800; adding to the stale value would give 100499.
  GameData& d = DataHandler::ReloadData();
  d.coins += 500;
  SaveLoadManager::SaveDate(d);
  EXPECT_EQ(fileRecord().coins, 800);
}

TEST_F(SaveFixture, MissingDamagedAndForeignFilesGiveNoneAndTheCallerKeepsItsRecord) {
  ASSERT_TRUE(engine->loadSceneFromText("Menu", kSceneWithHandler));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file at all
    const char* logged;
  };
  std::vector<uint8_t> good = save_test::readBytes(saveFile());
  // The first half of a valid save: it begins like a real record and then ends early.
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  const Case cases[] = {
      {"missing", {}, "No Data File Saved"},
      {"damaged", truncated, "is damaged"},
      {"foreign", save_test::readBytes(save_test::vectorFolder() / "variant-root-other-class.bin"),
       "does not hold a game record"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(saveFile());
    if (!c.bytes.empty()) save_test::writeBytes(saveFile(), c.bytes);
    // A value found in none of the files, so seeing it after the reload proves that the record in
    // memory was kept.
    DataHandler::Instance()->Data.coins = 1234;
    EXPECT_FALSE(SaveLoadManager::LoadData().has_value()) << c.name;
    EXPECT_EQ(DataHandler::ReloadData().coins, 1234) << c.name;
    EXPECT_TRUE(quiet.contains(c.logged)) << c.name;
    if (!c.bytes.empty()) {
      EXPECT_FALSE(std::filesystem::exists(saveFile())) << c.name << ": moved aside, not left to be overwritten";
      bool keptAside = false;
      // Looks for the bytes under whatever name they now have, so the test does not depend on how
      // the kept file is named.
      for (const auto& e : std::filesystem::directory_iterator(folder / "Data")) {
        if (save_test::readBytes(e.path()) == c.bytes) keptAside = true;
      }
      EXPECT_TRUE(keptAside) << c.name;
    }
  }
}

TEST_F(SaveFixture, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
  ASSERT_TRUE(engine->loadSceneFromText("Menu", kSceneWithHandler));
  std::vector<uint8_t> before = save_test::readBytes(saveFile());
  GameData big = DataHandler::Instance()->Data;
  big.coins = 5;
  big.Guns = std::vector<std::optional<PlayerGun>>(2000, PlayerGun{true, 1});  // larger than the limit below
  // A full disk: writes beyond a few bytes fail.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit tiny = old;
  // Lowers the soft limit alone; with the hard limit untouched, an unprivileged process may raise
  // it again afterwards.
  tiny.rlim_cur = 64;
  // Crossing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write return an error that the save code can handle.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  SaveLoadManager::SaveDate(big);
  // Restored before any check runs, so that the test program's own output and later tests are not
  // cut off at 64 bytes.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(save_test::readBytes(saveFile()), before);
  EXPECT_TRUE(quiet.contains("could not be written"));
}
