/*
 * Exercises AtomicFile on real files and judges it by what is left on disk: the contents, the
 * permission bits and, in several tests, the exact list of names in the folder, so that a stray
 * temporary counts as a failure. Two helpers support this: FileSizeLimit makes a write break off
 * part way, and isAsideNameOf checks the names generated for damaged files. The tests share no
 * state and start from their own call to freshFolder.
 */
#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cctype>

#include "tests/TestFolder.h"

using engine::AtomicFile;
namespace fs = std::filesystem;

namespace {

// Caps how large a file this process may write, so writes fail part way like on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which would end the test run instead of failing write().
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. An unprivileged process cannot raise a hard limit again, so
    // lowering that too would leave the destructor unable to restore it.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Lifts the cap before giving SIGXFSZ its old handler back, so the signal stays ignored for as
  // long as a write can still exceed the limit.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the process-wide limit a second time, perhaps while another instance
  // still relies on its own.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

// NAME.damaged-YYYYMMDD-HHMMSS, optionally followed by -N.
bool isAsideNameOf(const std::string& name, const std::string& original) {
  const std::string lead = original + ".damaged-";
  if (!name.starts_with(lead)) {
    return false;
  }
  std::string rest = name.substr(lead.size());
  // Empty text has to be refused explicitly, since all_of is true for an empty range; otherwise a
  // bare "-" would pass as a number. The unsigned char keeps negative values away from isdigit,
  // where they are undefined.
  auto digits = [](std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  };
  // The length test comes first because rest[8] and substr(9, 6) need those characters to exist.
  // For "20200101-000000-2", the first 15 characters are the stamp and "-2" is left for the check
  // of the number.
  if (rest.size() < 15 || !digits(rest.substr(0, 8)) || rest[8] != '-' ||
      !digits(rest.substr(9, 6))) {
    return false;
  }
  rest = rest.substr(15);
  return rest.empty() || (rest[0] == '-' && digits(rest.substr(1)));
}

// Masks off the file type, leaving the permission, setuid, setgid and sticky bits. The word struct
// is needed because a function is also called stat.
mode_t modeOf(const fs::path& file) {
  struct stat info {};
  stat(file.c_str(), &info);
  return info.st_mode & 07777;
}

}  // namespace

TEST(AtomicFile, WriteReplacesTheWholeFileAndLeavesNothingElse) {
  fs::path folder = testfiles::freshFolder();
  fs::path file = folder / "save";
  std::string error;

  ASSERT_TRUE(AtomicFile::writeAtomically(file, "a first, longer content", &error)) << error;
  EXPECT_EQ(modeOf(file), 0644u);
  // Sets a mode different from the one a new file gets, so the later check can tell a kept mode
  // from a default one.
  chmod(file.c_str(), 0600);
  // Shorter than the first content on purpose: overwriting in place without truncating would leave
  // "secondt, longer content".
  ASSERT_TRUE(AtomicFile::writeAtomically(file, "second", &error)) << error;
  ASSERT_TRUE(AtomicFile::writeAtomically(folder / "empty", "", &error)) << error;

  EXPECT_EQ(AtomicFile::readAll(file, &error), "second");
  EXPECT_EQ(AtomicFile::readAll(folder / "empty", &error), "");
  EXPECT_EQ(modeOf(file), 0600u) << "a replaced file keeps its mode";
  EXPECT_EQ(testfiles::namesIn(folder), (std::vector<std::string>{"empty", "save"}));
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
  fs::path folder = testfiles::freshFolder();
  fs::path file = folder / "save";
  testfiles::write(file, "old content");
  std::string error;
  {
    // The cap lasts only for the inner block, so the checks below run with normal limits. The
    // 65536 bytes asked for go well past 4096, so the write starts and then fails.
    FileSizeLimit limit(4096);
    EXPECT_FALSE(AtomicFile::writeAtomically(file, std::string(64 * 1024, 'x'), &error));
  }
  EXPECT_NE(error.find("save"), std::string::npos) << error;
  EXPECT_EQ(testfiles::read(file), "old content");
  EXPECT_EQ(testfiles::namesIn(folder), std::vector<std::string>{"save"});
}

TEST(AtomicFile, WriteThatCannotTakeThePlaceOfTheTargetFailsCleanly) {
  fs::path folder = testfiles::freshFolder();
  // The target is a folder with something in it, so the final rename must fail.
  fs::create_directories(folder / "save" / "inside");
  std::string error;
  EXPECT_FALSE(AtomicFile::writeAtomically(folder / "save", "bytes", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(folder / "save" / "inside"));
  EXPECT_EQ(testfiles::namesIn(folder), std::vector<std::string>{"save"});

  // Cleared so that the next check sees the message of the second failure, a parent folder that
  // does not exist, and not the one from the rename.
  error.clear();
  EXPECT_FALSE(AtomicFile::writeAtomically(folder / "missing" / "save", "bytes", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(AtomicFile, ReadAllReportsAMissingFile) {
  fs::path folder = testfiles::freshFolder();
  std::string error;
  // A missing file gives nullopt, which differs from the empty string that an empty file gives.
  EXPECT_EQ(AtomicFile::readAll(folder / "nothing", &error), std::nullopt);
  EXPECT_NE(error.find("nothing"), std::string::npos) << error;

  std::string big(200 * 1024, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) {
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values before
    // repeating. A read that stopped at a zero byte or after a first chunk would come back
    // different.
    big[i] = static_cast<char>(i * 7);
  }
  testfiles::write(folder / "big", big);
  EXPECT_EQ(AtomicFile::readAll(folder / "big", &error), big);
}

TEST(AtomicFile, KeepAsideNeverReplacesAnything) {
  fs::path folder = testfiles::freshFolder();
  fs::path file = folder / "prefs";
  // Squat on the names of this second and the next, as if earlier damage had been kept there.
  std::vector<fs::path> squatted;
  // Two seconds are covered because the clock may tick over between building these names and the
  // first keepAside.
  for (int offset = 0; offset <= 1; ++offset) {
    std::time_t when = std::time(nullptr) + offset;
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    squatted.push_back(folder / ("prefs.damaged-" + std::string(stamp)));
    testfiles::write(squatted.back(), "squatter");
  }

  std::vector<fs::path> kept;
  for (int round = 0; round < 3; ++round) {
    // Written anew in each round, because keepAside moves the file away.
    testfiles::write(file, "damage " + std::to_string(round));
    std::string error;
    kept.push_back(AtomicFile::keepAside(file, &error));
    ASSERT_FALSE(kept.back().empty()) << error;
    EXPECT_FALSE(fs::exists(file));
  }

  // Checked only after all the rounds, so a later one that overwrote an earlier copy would show.
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(isAsideNameOf(kept[round].filename().string(), "prefs")) << kept[round];
    EXPECT_EQ(kept[round].parent_path(), folder);
    EXPECT_EQ(testfiles::read(kept[round]), "damage " + std::to_string(round));
  }
  for (const fs::path& squatter : squatted) {
    EXPECT_EQ(testfiles::read(squatter), "squatter");
  }

  std::string error;
  EXPECT_TRUE(AtomicFile::keepAside(folder / "nothing", &error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, KeepCopyAsideLeavesTheOriginalInPlace) {
  fs::path folder = testfiles::freshFolder();
  fs::path file = folder / "prefs";
  testfiles::write(file, "partly damaged");
  std::string error;
  fs::path first = AtomicFile::keepCopyAside(file, "partly damaged", &error);
  // The copy takes its bytes from the argument, not from the file: this one must hold "again"
  // while the file still says "partly damaged".
  fs::path second = AtomicFile::keepCopyAside(file, "again", &error);
  ASSERT_FALSE(first.empty()) << error;
  ASSERT_FALSE(second.empty()) << error;
  EXPECT_NE(first, second);
  EXPECT_EQ(testfiles::read(file), "partly damaged");
  EXPECT_EQ(testfiles::read(first), "partly damaged");
  EXPECT_EQ(testfiles::read(second), "again");
}

TEST(AtomicFile, RemoveLeftoverTempsTouchesOnlyTheTempsOfThatFile) {
  fs::path folder = testfiles::freshFolder();
  for (const char* name : {"prefs", "prefs.tmp-a1B2c3", "prefs.tmp-long-name", "save.tmp-a1B2c3",
                           "prefs.journal"}) {
    testfiles::write(folder / name, "x");
  }
  // Only "prefs.tmp-a1B2c3" should go. A longer suffix, another file's temporary and a different
  // extension all have to survive.
  AtomicFile::removeLeftoverTemps(folder / "prefs");
  EXPECT_EQ(testfiles::namesIn(folder),
            (std::vector<std::string>{"prefs", "prefs.journal", "prefs.tmp-long-name",
                                      "save.tmp-a1B2c3"}));
}

// A file that keeps going bad leaves at most the newest few copies beside it, whatever their
// numbers within one second (-10 comes after -9), and says which it removed.
TEST(AtomicFile, OnlyTheNewestCopiesKeptAsideStay) {
  const fs::path folder = testfiles::freshFolder();
  const fs::path file = folder / "prefs";
  testfiles::write(folder / "prefs.damaged-20200101-000000", "older day");
  testfiles::write(folder / "other.damaged-20200101-000000", "another file's");
  std::vector<fs::path> kept;
  std::string removed;
  // Even rounds move the file away and odd rounds copy it. The last round, 11, is a copy, which is
  // why "prefs" itself is still expected in the folder.
  for (int i = 0; i < 12; ++i) {
    testfiles::write(file, "bad " + std::to_string(i));
    std::string error;
    kept.push_back(i % 2 == 0 ? AtomicFile::keepAside(file, &error, &removed)
                              : AtomicFile::keepCopyAside(file, "bad " + std::to_string(i), &error, &removed));
    ASSERT_FALSE(kept.back().empty()) << error;
  }
  std::vector<std::string> names = testfiles::namesIn(folder);
  std::vector<std::string> want = {"other.damaged-20200101-000000", "prefs"};
  for (std::size_t i = kept.size() - AtomicFile::kKeptAside; i < kept.size(); ++i) want.push_back(kept[i].filename().string());
  // Creation order is not name order: a name ending in -10 sorts before one ending in -2.
  std::sort(want.begin(), want.end());
  EXPECT_EQ(names, want);
  // The last keep removed exactly the one that the twelfth copy pushed out.
  EXPECT_EQ(removed, "'" + kept[kept.size() - AtomicFile::kKeptAside - 1].string() + "'");
  EXPECT_EQ(testfiles::read(kept.back()), "bad 11");
}
