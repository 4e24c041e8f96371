// One game at a time on a data folder: a second start is refused before it writes anything, and a
// game killed outright never keeps the folder locked.

#include "platform/core/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "SaveTestSupport.h"
#include "TestFolder.h"

namespace fs = std::filesystem;
using engine::DataFolderLock;

namespace {

/// Every file under folder with its size and change time, to see that nothing was touched.
std::map<std::string, std::pair<std::uintmax_t, int64_t>> snapshot(const fs::path& folder) {
  std::map<std::string, std::pair<std::uintmax_t, int64_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    files[entry.path().string()] = {static_cast<std::uintmax_t>(info.st_size),
                                    static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
  }
  return files;
}

}  // namespace

TEST(DataFolderLock, TheSecondHolderIsRefusedUntilTheFirstLetsGo) {
  const fs::path folder = testfiles::freshFolder();
  {
    DataFolderLock first(folder);
    ASSERT_EQ(first.state(), DataFolderLock::State::Held) << first.problem();
    DataFolderLock second(folder);
    EXPECT_EQ(second.state(), DataFolderLock::State::InUse);
    EXPECT_NE(second.problem().find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << second.problem();
  }
  DataFolderLock again(folder);
  EXPECT_EQ(again.state(), DataFolderLock::State::Held) << again.problem();
}

TEST(DataFolderLock, ALinkAtTheLockIsNotFollowed) {
  const fs::path folder = testfiles::freshFolder();
  testfiles::write(folder / "target", "keep");
  fs::create_symlink(folder / "target", folder / DataFolderLock::kFileName);
  DataFolderLock lock(folder);
  EXPECT_NE(lock.state(), DataFolderLock::State::Held);
  EXPECT_EQ(testfiles::read(folder / "target"), "keep");
}

// Two copies of the game: the second says why and exits 2 touching nothing; once the first is
// killed (the kernel drops its lock) the folder is the next game's.
TEST(DataFolderLock, TwoCopiesOfTheGameOnOneFolder) {
  const fs::path folder = testfiles::freshFolder();
  const fs::path data = folder / "data";
  const std::string game = save_test::quote(CONVOY_BINARY) + " --headless --scene Main_Menu --data-dir " +
                           save_test::quote(data.string());
  // The first game waits for script lines on a pipe that stays open: it lives until killed.
  pid_t group = ::fork();
  if (group == 0) {
    ::setpgid(0, 0);
    ::execl("/bin/sh", "sh", "-c", ("sleep 600 | " + game + " --script - >/dev/null 2>&1").c_str(), nullptr);
    ::_exit(127);
  }
  ::setpgid(group, group);
  // The first game holds the folder once its log is there (written after the lock is taken).
  for (int i = 0; i < 600 && !fs::exists(data / "convoy.log"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(fs::exists(data / "convoy.log"));
  const std::string first = save_test::readText(data / DataFolderLock::kFileName);
  ASSERT_FALSE(first.empty());
  // Quiet for a moment: the first game's start-up writes are over (it idles in the menu).
  auto before = snapshot(data);
  save_test::CommandResult second = save_test::run("timeout 60 " + game + " --seconds 1 2>&1");
  EXPECT_EQ(second.exitCode, 2) << second.out;
  EXPECT_NE(second.out.find("another game (process " + first + ") is using the data folder"), std::string::npos)
      << second.out;
  EXPECT_EQ(snapshot(data), before) << "the second game touched the folder";
  ::kill(std::stoi(first), SIGKILL);
  ::kill(-group, SIGKILL);
  int status = 0;
  ::waitpid(group, &status, 0);
  save_test::CommandResult third = save_test::run("timeout 60 " + game + " --seconds 0.2 2>&1");
  EXPECT_EQ(third.exitCode, 0) << third.out;
}
