// What the game keeps of its logs, in memory and on disk, is bounded however long it runs; and the
// files it holds open stay its own: a child (the address opener) inherits none of them.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalDevice.h"
#include "platform/services/ServiceLog.h"

namespace fs = std::filesystem;

TEST(BoundedLogs, ACaptureKeepsTheNewestLines) {
  enginetest::QuietLog quiet;
  const std::size_t extra = 25;
  for (std::size_t i = 0; i < engine::Log::kCapturedLines + extra; ++i) engine::Log::info("line " + std::to_string(i));
  const auto& lines = engine::Log::captured();
  ASSERT_EQ(lines.size(), engine::Log::kCapturedLines);
  EXPECT_EQ(lines.front(), "line " + std::to_string(extra));
  EXPECT_EQ(lines.back(), "line " + std::to_string(engine::Log::kCapturedLines + extra - 1));
}

TEST(BoundedLogs, TheLogFileIsRotatedAtItsLimitKeepingOneOldCopy) {
  const fs::path folder = testfiles::freshFolder();
  const fs::path file = folder / "convoy.log";
  engine::Log::setQuiet(true);
  engine::Log::setFile(file, 100);
  // That is 10 × 7 + 20 × 8 = 230 bytes against a limit of 100, so the file rotates twice and the
  // second rotation has to replace the first old copy.
  for (int i = 0; i < 30; ++i) engine::Log::info("line " + std::to_string(i));  // 7 or 8 bytes each
  // Takes the log off this folder before the checks, so that nothing logged later ends up in it.
  engine::Log::setFile({});
  engine::Log::setQuiet(false);
  EXPECT_EQ(testfiles::namesIn(folder), (std::vector<std::string>{"convoy.log", "convoy.log.1"}));
  EXPECT_LE(fs::file_size(file), 100u);
  EXPECT_LE(fs::file_size(folder / "convoy.log.1"), 100u);
  // The newest lines are in the file, those just before them in the old copy, whole lines each.
  const std::string now = testfiles::read(file), old = testfiles::read(folder / "convoy.log.1");
  EXPECT_TRUE(now.ends_with("line 29\n")) << now;
  EXPECT_TRUE(old.ends_with('\n'));
  EXPECT_TRUE(now.starts_with("line ") && old.starts_with("line "));
  EXPECT_NE((old + now).find("line 19\nline 20\n"), std::string::npos) << old << "|" << now;
}

TEST(BoundedLogs, AServiceLogKeepsAWindowInMemoryAndRotatesItsFile) {
  enginetest::QuietLog quiet;
  const fs::path folder = testfiles::freshFolder();
  engine::ServiceLog log(folder / "analytics.jsonl", 4096);
  engine::LocalAnalytics analytics(log);
  analytics.logEvent("User_Started_TransportMode1");
  const std::size_t total = 3 * engine::ServiceLog::kKeptEntries;
  // Starts at 1 because the event above is already the first, which makes exactly three windows'
  // worth. The last window holds nothing but this name, so sent() has to remember the earlier one
  // apart from entries().
  for (std::size_t i = 1; i < total; ++i) analytics.logEvent("Back_to_MainManu");
  EXPECT_EQ(log.total(), total);
  EXPECT_EQ(log.entries().size(), engine::ServiceLog::kKeptEntries);
  EXPECT_TRUE(analytics.sent("User_Started_TransportMode1")) << "sent in this run, long out of the window";
  EXPECT_FALSE(analytics.sent("User_Completed_TransportLevel1"));
  EXPECT_EQ(testfiles::namesIn(folder), (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
  // Each of the repeated lines takes 29 bytes, so a file has room for 141 of them, 4089 bytes,
  // before the next would pass the limit.
  EXPECT_LE(fs::file_size(folder / "analytics.jsonl"), 4096u);
  EXPECT_LE(fs::file_size(folder / "analytics.jsonl.1"), 4096u);
  // A complete line at the very start shows that the rotation fell between two lines and not
  // inside one.
  EXPECT_TRUE(testfiles::read(folder / "analytics.jsonl").starts_with("{\"event\":\"Back_to_MainManu\"}\n"));
}

namespace {

// Expects an open descriptor: fcntl answers -1 for any other, and that value has the flag's bit
// set too.
bool closeOnExec(int fd) { return (::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0; }

/// The descriptors of this process that lead into folder, with their targets.
std::vector<std::pair<int, std::string>> descriptorsInto(const fs::path& folder) {
  std::vector<std::pair<int, std::string>> found;
  // On Linux this folder holds one symbolic link per open descriptor, named by its number and
  // pointing at what is open. The descriptor that the iteration itself uses points into /proc, so
  // it never matches a folder elsewhere.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    // The overload with an error code skips a link that cannot be read, where the other one would
    // throw and end the test.
    fs::path target = fs::read_symlink(entry.path(), ec);
    if (!ec && target.string().starts_with(folder.string())) {
      found.emplace_back(std::stoi(entry.path().filename().string()), target.string());
    }
  }
  return found;
}

}  // namespace

TEST(ChildDescriptors, TheGamesFilesAreCloseOnExecAndTheOpenerGetsOnlyTheStandardThree) {
  enginetest::QuietLog quiet;
  const fs::path folder = testfiles::freshFolder();
  engine::Log::setFile(folder / "convoy.log");
  engine::Log::info("the log is open");
  engine::ServiceLog adverts(folder / "adverts.jsonl");
  adverts.append({{"kind", "banner"}});
  engine::PreferenceStore prefs(folder / "prefs");
  prefs.setInt("width", 1920);  // the journal stays open

  std::vector<std::pair<int, std::string>> held = descriptorsInto(folder);
  // The count matters as much as the flags: with an empty list the loop below would check nothing
  // and still pass.
  EXPECT_EQ(held.size(), 3u) << "the log, the advert log and the journal";
  for (const auto& [fd, target] : held) EXPECT_TRUE(closeOnExec(fd)) << target;

  // A descriptor some library opened without close-on-exec must not reach the child either.
  int careless = ::open((folder / "library.dat").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(careless, 0);
  // Confirms that the flag really is missing; otherwise the descriptor would close by itself and
  // prove nothing about the opener.
  ASSERT_FALSE(closeOnExec(careless));

  ::setenv("CONVOY_FD_PROBE_OUT", (folder / "fds.txt").c_str(), 1);
  // The last argument puts a probe in the opener's place, which lists its own descriptors in the
  // file named by CONVOY_FD_PROBE_OUT. The variable is set before openUrl because a child gets its
  // environment when it is started.
  engine::LocalDevice device(adverts, false, CONVOY_FD_PROBE);
  EXPECT_TRUE(device.openUrl("https://example.com/convoy"));
  // The list is only complete once the probe has finished, so this wait has to come before the
  // file is read.
  device.waitForOpeners();
  ::unsetenv("CONVOY_FD_PROBE_OUT");
  ::close(careless);
  engine::Log::setFile({});
  EXPECT_EQ(testfiles::read(folder / "fds.txt"), "0\n1\n2\n");
}
