// A save file that cannot be read is the player's, for all the game knows: a level completion
// must leave it exactly as it is, say why in the log, tell the player once, and save again as soon
// as the file can be read. Also what interrupted saves leave behind, a far too large save, and the
// pause of a transport level that has no content yet.

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "EngineTestSupport.h"
#include "SaveTestSupport.h"
#include "TestFolder.h"
#include "app/GameTypes.h"
#include "levelplay/Gameplay_Script_Handler.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/Services.h"
#include "state/DataHandler.h"
#include "state/GameConstants.h"
#include "state/NrbfCodec.h"
#include "state/SaveLoadManager.h"

using namespace convoy;
namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The gameplay controller of the test fixture scene, in transport mode: no level has content.
struct ProgressFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  fs::path folder = testfiles::freshFolder();
  std::unique_ptr<engine::PreferenceStore> prefs;
  std::unique_ptr<engine::Engine> engine;
  Gameplay_Script_Handler* gsh = nullptr;

  // Read here, by the test itself: a child playing as another user may not be able to.
  std::string sceneText = readFile(CONVOY_SOURCE_DIR "/tests/fixtures/gameplay-controller.json");
  // Set for a child playing as another user, who may not reach the source tree's assets either:
  // the scene is then loaded without looking for them.
  bool withoutAssets = false;

  void SetUp() override {
    GameConstants::isTransportLevel = true;
    GameConstants::isShootingLevel = false;
    prefs = std::make_unique<engine::PreferenceStore>(folder / "prefs");
  }
  void TearDown() override {
    engine.reset();
    GameConstants::isTransportLevel = false;
  }
  /// A fresh run of the gameplay scene (the level-end latch is open again).
  bool start() {
    engine.reset();
    engine::EngineConfig config = enginetest::testConfig();
    config.dataDir = folder;
    if (withoutAssets) config.assetsDir.clear();
    engine = std::make_unique<engine::Engine>(config);
    engine->setPrefs(prefs.get());
    registerGameTypes(engine->types());
    engine->setBuildScenes({"Splash", "Main_Menu", "Level1"});
    engine->setServices(std::make_unique<engine::Services>(engine->config()));
    if (!engine->loadSceneFromText("Level1", sceneText)) {
      return false;
    }
    gsh = Gameplay_Script_Handler::gsh.get();
    if (gsh) engine->frame(1.0f / 60.0f);
    return gsh != nullptr;
  }
  fs::path saveFolder() const { return folder / "Data"; }
  fs::path saveFile() const { return saveFolder() / "GameData"; }
  int logLines(const std::string& part) const {
    int n = 0;
    for (const auto& l : engine::Log::captured()) n += l.find(part) != std::string::npos;
    return n;
  }
  int errorLines() const {
    int n = 0;
    for (const auto& l : engine::Log::captured()) n += l.starts_with("error:");
    return n;
  }
};

std::vector<uint8_t> saveWithCoins(int32_t coins) {
  GameData record;
  record.coins = coins;
  record.Guns = std::vector<std::optional<PlayerGun>>(5, PlayerGun{false, 10});
  return NrbfCodec::write(record);
}

/// Runs body in a child process and gives its exit code. With asPlayer the child first becomes the
/// unprivileged user "nobody", for whom file modes count (root reads a mode 000 file all the same).
int inChild(bool asPlayer, const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (asPlayer && ::geteuid() == 0) {
      const struct passwd* nobody = ::getpwnam("nobody");
      if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
          ::setuid(nobody->pw_uid) != 0) {
        ::_exit(99);
      }
    }
    int failures = body();
    std::fflush(stderr);
    ::_exit(failures);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST_F(ProgressFixture, ASaveThatCannotBeReadSurvivesLevelCompletionsAndIsSavedToOnceReadable) {
  const std::vector<uint8_t> original = saveWithCoins(1300);
  struct Case {
    const char* what;
    bool asPlayer;
    std::function<void(const fs::path&)> makeUnreadable;   // in the test, before the child
    std::function<bool(const fs::path&)> untouchedThenRepair;  // in the child, after two completions
  };
  const Case cases[] = {
      {"a file the player may not read", true,
       [](const fs::path& file) { ::chmod(file.c_str(), 0); },
       [&](const fs::path& file) {
         bool mode = (fs::status(file).permissions() & fs::perms::all) == fs::perms::none;
         ::chmod(file.c_str(), 0644);
         return mode && save_test::readBytes(file) == original;
       }},
      {"a folder in its place", false,
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
         testfiles::write(file / "keep", "x");
       },
       [&](const fs::path& file) {
         bool same = fs::is_directory(file) && testfiles::namesIn(file) == std::vector<std::string>{"keep"};
         fs::remove_all(file);
         save_test::writeBytes(file, original);
         return same;
       }},
      {"a FIFO in its place", false,
       [](const fs::path& file) {
         fs::remove(file);
         ::mkfifo(file.c_str(), 0644);
       },
       [&](const fs::path& file) {
         bool same = fs::is_fifo(file);
         fs::remove(file);
         save_test::writeBytes(file, original);
         return same;
       }},
  };
  const struct passwd* nobody = ::getpwnam("nobody");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder = testfiles::freshFolder(c.what);
    const bool otherUser = c.asPlayer && ::geteuid() == 0;
    std::string ownFolder = "/tmp/convoy-test-XXXXXX";
    if (otherUser) {
      // The build tree may lie where only root can enter (a clone in /root, or in a mktemp -d
      // folder): the player's data folder is one of its own under /tmp, open to them.
      ASSERT_NE(::mkdtemp(ownFolder.data()), nullptr);
      ASSERT_EQ(::chmod(ownFolder.c_str(), 0755), 0);
      folder = fs::path(ownFolder) / "data";
      fs::create_directories(folder);
    }
    prefs = std::make_unique<engine::PreferenceStore>(folder / "prefs");
    fs::create_directories(saveFolder());
    save_test::writeBytes(saveFile(), original);
    c.makeUnreadable(saveFile());
    if (c.asPlayer && ::geteuid() == 0) {
      ASSERT_NE(nobody, nullptr) << "no user nobody to play as";
      // The player owns the save and its folder (so a wrong write would succeed), and the data
      // folder is open to them.
      ASSERT_EQ(::chown(saveFolder().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
      ASSERT_EQ(::lchown(saveFile().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
      ::chmod(folder.c_str(), 0777);
    }
    withoutAssets = otherUser;
    int failures = inChild(c.asPlayer, [&] {
      int bad = 0;
      auto check = [&](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "%s: %s\n", c.what, what);
        bad += !ok;
      };
      for (int run = 0; run < 2; ++run) {
        check(start(), "the scene starts");
        gsh->level_complete_dailoug();
        check(engine->find("Hud/Complete")->activeSelf(), "the complete panel shows");
        check(!SaveLoadManager::LoadData().has_value(), "no record is read");
      }
      check(SaveLoadManager::savingHeld(), "saving is held");
      check(logLines("error: the save file cannot be read (") == 1, "the log says once that the file cannot be read");
      check(logLines("nothing is saved until it can be read again") == 1, "... and that nothing is saved");
      check(logLines(std::string("device: toast \"") + SaveLoadManager::kCannotSaveToast) == 1,
            "the player is told once, in a toast");
      check(c.untouchedThenRepair(saveFile()), "the file is untouched");
      check(testfiles::namesIn(saveFolder()) == std::vector<std::string>{"GameData"}, "nothing else in the folder");
      // Readable again: the next completion loads the player's 1300 coins and saves 1800.
      check(start(), "the scene starts again");
      gsh->level_complete_dailoug();
      check(!SaveLoadManager::savingHeld(), "saving resumes");
      check(logLines("can be read again; progress is saved again") == 1, "the log says saving works again");
      std::optional<GameData> after = SaveLoadManager::LoadData();
      check(after && after->coins == 1800, "the player's coins plus 500 are saved");
      engine.reset();
      return bad;
    });
    withoutAssets = false;
    EXPECT_EQ(failures, 0) << "see the child's lines above";
    EXPECT_EQ(NrbfCodec::read(save_test::readBytes(saveFile())).record.coins, 1800);
    if (otherUser) fs::remove_all(ownFolder);
  }
}

TEST_F(ProgressFixture, LeftoverTemporariesOfInterruptedSavesAreRemovedAtStart) {
  fs::create_directories(saveFolder());
  save_test::writeBytes(saveFile(), saveWithCoins(700));
  for (const char* name : {"GameData.tmp-a1B2c3", "GameData.tmp-XXXXXX", "GameData.tmp-zz9zz9"}) {
    testfiles::write(saveFolder() / name, "half a save");
  }
  // Not what a save leaves (another name, another length): left alone.
  testfiles::write(saveFolder() / "GameData.tmp-mine", "a player's own file");
  testfiles::write(saveFolder() / "Other.tmp-a1B2c3", "another program's");
  ASSERT_TRUE(start());
  EXPECT_EQ(testfiles::namesIn(saveFolder()), (std::vector<std::string>{"GameData", "GameData.tmp-mine", "Other.tmp-a1B2c3"}));
  EXPECT_EQ(NrbfCodec::read(save_test::readBytes(saveFile())).record.coins, 700);
}

TEST_F(ProgressFixture, AFarTooLargeSaveIsKeptAsideAndTheGameSavesAfresh) {
  fs::create_directories(saveFolder());
  {
    std::ofstream make(saveFile());
  }
  // A sparse file of 3 GB: costs no disk, and reading it whole would exhaust memory.
  fs::resize_file(saveFile(), 3ull << 30);
  ASSERT_TRUE(start());
  gsh->level_complete_dailoug();
  EXPECT_TRUE(quiet.contains("far too large to be a save"));
  std::vector<std::string> names = testfiles::namesIn(saveFolder());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(fs::file_size(saveFolder() / names[1]), 3ull << 30) << names[1] << " keeps the big file";
  EXPECT_TRUE(names[1].starts_with("GameData.damaged-")) << names[1];
  // The scene's default record (300 coins) plus the completion's 500.
  EXPECT_EQ(NrbfCodec::read(save_test::readBytes(saveFile())).record.coins, 800);
  EXPECT_FALSE(SaveLoadManager::savingHeld());
}

TEST_F(ProgressFixture, APauseOfLevelFourWithoutContentPausesResumesAndFailsWithoutErrors) {
  prefs->setInt("SelectedLevelPrefTransport", 4);
  ASSERT_TRUE(start());
  ASSERT_EQ(gsh->selectedLevel_Prefs_transportlevel, 4);
  const int before = errorLines();
  gsh->pause_game_play();
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1e-5f);
  EXPECT_TRUE(engine->find("Hud/Pause")->activeSelf());
  gsh->resume_game_play();
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
  EXPECT_FALSE(engine->find("Hud/Pause")->activeSelf());
  gsh->pause_game_play();
  gsh->resume_on_settings();
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
  EXPECT_FALSE(engine->find("Hud/Pause")->activeSelf());
  gsh->level_fail_dailoug();
  EXPECT_TRUE(engine->find("Hud/Fail")->activeSelf());
  EXPECT_EQ(errorLines(), before);
  EXPECT_EQ(engine->failureCount(), 0);
}
