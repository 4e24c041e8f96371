/*
 * Takes a save out of the game and back in through SaveTransfer, with real files in a folder of
 * the test's own. The fixture loads a scene so that a DataHandler and a default save exist before
 * each test begins. A successful import both hands back the record and replaces the save file; a
 * refused one must leave the save, the offered file and the caller's empty record as they were.
 * The messages are checked as well, since they are what the player gets to read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "SaveTestSupport.h"
#include "TestFolder.h"
#include "app/GameTypes.h"
#include "state/DataHandler.h"
#include "state/NrbfCodec.h"
#include "state/SaveLoadManager.h"
#include "state/SaveTransfer.h"

using namespace convoy;

namespace {

using save_test::kSceneWithHandler;

// A save of the player's with progress in it, as another machine would have written it.
GameData progressed() {
  // Needs the fixture's scene, as it starts from the handler's current record and changes the
  // coins alone.
  GameData d = DataHandler::Instance()->Data;
  d.coins = 1250;
  return d;
}

struct TransferFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  std::unique_ptr<engine::Engine> engine;

  void SetUp() override {
    // The instance is static and shared by successive engines; cleared here, the new scene's
    // handler does not meet one from an earlier test and take itself for the duplicate.
    DataHandler::_instance = nullptr;
    engine::EngineConfig config = enginetest::testConfig();
    config.dataDir = folder;
    engine = std::make_unique<engine::Engine>(config);
    registerGameTypes(engine->types());
    ASSERT_TRUE(engine->loadSceneFromText("Menu", kSceneWithHandler));
  }
  std::filesystem::path saveFile() const { return folder / "Data" / "GameData"; }
};

// SaveTransfer::check takes text; building it from a range keeps zero bytes, where a C string
// would stop at the first.
std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST_F(TransferFixture, TheExportIsTheSaveFilesOwnBytesAndImportsBackElsewhere) {
  SaveLoadManager::SaveDate(progressed());
  const std::filesystem::path exported = folder / SaveTransfer::kFileName;
  // The assignment inside the argument puts the same record in memory, so the handler, the save
  // file and the export agree.
  SaveTransfer::Outcome out = SaveTransfer::exportTo(DataHandler::Instance()->Data = progressed(), exported);
  ASSERT_TRUE(out.done) << out.message;
  EXPECT_NE(out.message.find(exported.string()), std::string::npos) << "the player is told where it went";
  EXPECT_EQ(save_test::readBytes(exported), save_test::readBytes(saveFile())) << "byte for byte the desktop's save";

  // On a fresh machine: its default save replaced by the imported one.
  SaveLoadManager::SaveDate(DataHandler::Instance()->Data = GameData{});
  std::optional<GameData> imported;
  out = SaveTransfer::importFrom(exported, imported);
  ASSERT_TRUE(out.done) << out.message;
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->coins, 1250);
  EXPECT_EQ(out.message, "Save imported: 1250 coins.");
  // Read from disk, because the returned record alone would not show that the import had also
  // replaced the save.
  EXPECT_EQ(NrbfCodec::read(save_test::readBytes(saveFile())).record.coins, 1250);
}

TEST_F(TransferFixture, AFileThatFailsTheChecksIsRefusedWithItsReasonAndTheSaveStays) {
  SaveLoadManager::SaveDate(progressed());
  const std::vector<uint8_t> before = save_test::readBytes(saveFile());
  const std::vector<uint8_t> good = NrbfCodec::write(progressed());
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // Each reason is the start of the message; those ending in a bracket are followed by details
  // that the test leaves open. The last case is one byte over the limit, the smallest size that
  // must be refused for its length.
  const std::vector<Case> cases = {
      {"empty", {}, "is empty"},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "is damaged ("},
      {"not a stream", {'h', 'e', 'l', 'l', 'o'}, "is damaged ("},
      {"another record", save_test::readBytes(save_test::vectorFolder() / "variant-root-other-class.bin"), "does not hold a game record ("},
      {"far too large", std::vector<uint8_t>(SaveLoadManager::kMaxFileBytes + 1, 0), "is far too large to be a save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(SaveTransfer::check(text(c.bytes), why));
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a prefix test.
    EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;

    const std::filesystem::path file = folder / "import.dat";
    save_test::writeBytes(file, c.bytes);
    std::optional<GameData> imported;
    SaveTransfer::Outcome out = SaveTransfer::importFrom(file, imported);
    EXPECT_FALSE(out.done);
    EXPECT_FALSE(imported);
    // The reason from check is reused word for word, so checking and importing must explain a
    // refusal identically.
    EXPECT_EQ(out.message, "Not imported: " + file.string() + " " + why + ". Your progress is unchanged.");
    EXPECT_EQ(save_test::readBytes(saveFile()), before);
    EXPECT_TRUE(std::filesystem::exists(file)) << "the refused file is left as it was";
  }
}

TEST_F(TransferFixture, AMissingFileOrALinkIsRefused) {
  std::optional<GameData> imported;
  SaveTransfer::Outcome out = SaveTransfer::importFrom(folder / "nothing.dat", imported);
  EXPECT_FALSE(out.done);
  EXPECT_NE(out.message.find("is not there"), std::string::npos) << out.message;

  // The link leads to the valid save written during set-up, so the refusal can come from the link
  // itself and not from bad contents.
  std::filesystem::create_symlink(saveFile(), folder / "link.dat");
  out = SaveTransfer::importFrom(folder / "link.dat", imported);
  EXPECT_FALSE(out.done);
  EXPECT_NE(out.message.find("symbolic link"), std::string::npos) << out.message;
}
