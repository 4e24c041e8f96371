// What stands at the name of a file the game keeps is not always a file the game wrote: a FIFO (a
// read or write would wait for ever), a sparse file of gigabytes (reading it would exhaust
// memory), a file the player may not read. Each must give a log line and a game that goes on,
// and none may cost the player what the file holds. Also: a write past the file-size limit is a
// failed write, not the end of the game.

#include <gtest/gtest.h>

#include <pwd.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "EngineTestSupport.h"
#include "SaveTestSupport.h"
#include "TestFolder.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/RegularFile.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "state/ProgressWarning.h"
#include "state/SaveLoadManager.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

constexpr std::uintmax_t kHuge = 3ull << 30;

void makeFifo(const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file; }

void makeHuge(const fs::path& file) {
  { std::ofstream make(file); }
  fs::resize_file(file, kHuge);  // sparse: no disk used
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

/// Whatever the code under test writes to std::cerr, for as long as it lives.
struct CerrCapture {
  std::ostringstream text;
  std::streambuf* old = std::cerr.rdbuf(text.rdbuf());
  ~CerrCapture() { std::cerr.rdbuf(old); }
};

int inChildAsPlayer(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0) {
      const struct passwd* nobody = ::getpwnam("nobody");
      if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
          ::setuid(nobody->pw_uid) != 0) {
        ::_exit(99);
      }
    }
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST(StoresInTheWay, AFifoOrAHugeFileInPlaceOfThePreferencesIsKeptAsideAndTheStoreWorks) {
  enginetest::QuietLog quiet;
  struct Case {
    const char* what;
    const char* name;  // prefs or prefs.journal
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"FIFO snapshot", "prefs", makeFifo},
      {"FIFO journal", "prefs.journal", makeFifo},
      {"huge snapshot", "prefs", makeHuge},
      {"huge journal", "prefs.journal", makeHuge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = testfiles::freshFolder(c.what);
    c.make(folder / c.name);
    engine::Log::startCapture();
    {
      PreferenceStore store(folder / "prefs");
      EXPECT_EQ(store.getInt("width", 640), 640);
      EXPECT_TRUE(store.setInt("width", 1920));
    }
    EXPECT_TRUE(quiet.contains(std::string(c.name) + "' cannot be used")) << "logged";
    std::vector<std::string> names = testfiles::namesIn(folder);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(names[std::string(c.name) == "prefs" ? 1 : 2].starts_with(std::string(c.name) + ".damaged-"));
    PreferenceStore again(folder / "prefs");
    EXPECT_EQ(again.getInt("width", 0), 1920);
  }
}

TEST(StoresInTheWay, PreferencesThePlayerMayNotReadAreLeftAsTheyAreAndNotWritten) {
  for (const char* name : {"prefs", "prefs.journal"}) {
    SCOPED_TRACE(name);
    const fs::path folder = testfiles::freshFolder(name);
    { PreferenceStore store(folder / "prefs"); store.setInt("width", 1920); }
    { PreferenceStore settle(folder / "prefs"); }  // width in the snapshot, an empty journal
    { PreferenceStore store(folder / "prefs"); store.setInt("height", 1080); }  // height in the journal
    const fs::path locked = folder / name;
    const std::string before = testfiles::read(locked);
    const std::vector<std::string> namesBefore = testfiles::namesIn(folder);
    ::chmod(locked.c_str(), 0);
    if (::geteuid() == 0) {
      // The player owns everything, so only the mode keeps them out (and a wrong write would work).
      const struct passwd* nobody = ::getpwnam("nobody");
      ASSERT_NE(nobody, nullptr);
      for (const auto& entry : fs::directory_iterator(folder)) ::lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid);
      ::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid);
    }
    int failures = inChildAsPlayer([&] {
      enginetest::QuietLog quiet;
      int bad = 0;
      {
        PreferenceStore store(folder / "prefs");
        bad += store.setInt("width", 800) ? 1 : 0;  // not saved...
        bad += store.getInt("width", 0) == 800 ? 0 : 2;  // ...but held for this session
        bad += quiet.contains("cannot open '" + locked.string() + "': Permission denied; left as it is") ? 0 : 4;
        bad += quiet.contains("changes will not be saved this session") ? 0 : 8;
      }
      return bad;
    });
    EXPECT_EQ(failures, 0);
    ::chmod(locked.c_str(), 0644);
    EXPECT_EQ(testfiles::read(locked), before) << "not written over";
    EXPECT_EQ(testfiles::namesIn(folder), namesBefore) << "not renamed";
    PreferenceStore store(folder / "prefs");
    EXPECT_EQ(store.getInt("width", 0), 1920);
    EXPECT_EQ(store.getInt("height", 0), 1080);
  }
}

TEST(StoresInTheWay, LogAndServiceLogsPastAFifoOrAHugeFileGoOn) {
  const fs::path folder = testfiles::freshFolder();
  CerrCapture err;
  engine::Log::setQuiet(true);
  makeFifo(folder / "convoy.log");
  engine::Log::setFile(folder / "convoy.log");
  engine::Log::info("one");
  engine::Log::info("two");
  EXPECT_EQ(linesOf(err.text.str()), std::vector<std::string>{"error: the log file cannot be written: '" +
                                                              (folder / "convoy.log").string() + "' is a FIFO or socket, not a file"});
  // A huge log is a log that reached its limit: it becomes the old copy.
  makeHuge(folder / "huge.log");
  engine::Log::setFile(folder / "huge.log");
  engine::Log::info("three");
  engine::Log::setFile({});
  engine::Log::setQuiet(false);
  EXPECT_EQ(fs::file_size(folder / "huge.log.1"), kHuge);
  EXPECT_EQ(testfiles::read(folder / "huge.log"), "three\n");

  enginetest::QuietLog quiet;
  makeFifo(folder / "adverts.jsonl");
  engine::ServiceLog adverts(folder / "adverts.jsonl");
  adverts.append({{"kind", "banner"}});
  adverts.append({{"kind", "interstitial"}});
  EXPECT_EQ(adverts.entries().size(), 2u) << "kept in memory";
  EXPECT_TRUE(quiet.contains("adverts.jsonl' is a FIFO or socket, not a file; the requests are only kept in memory"));
  makeHuge(folder / "analytics.jsonl");
  engine::ServiceLog analytics(folder / "analytics.jsonl");
  analytics.append({{"event", "Back_to_MainManu"}});
  EXPECT_EQ(fs::file_size(folder / "analytics.jsonl.1"), kHuge);
  EXPECT_EQ(testfiles::read(folder / "analytics.jsonl"), "{\"event\":\"Back_to_MainManu\"}\n");
}

// The whole game, started on a data folder where every store is a FIFO, or a huge file: it plays
// its seconds and ends normally, and says what it found.
TEST(StoresInTheWay, TheGameStartsAndPlaysWithEveryStoreInTheWay) {
  const char* stores[] = {"prefs", "prefs.journal", "convoy.log", "adverts.jsonl", "analytics.jsonl", "Data/GameData"};
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFOs" : "huge files");
    const fs::path folder = testfiles::freshFolder(fifo ? "fifo" : "huge");
    fs::create_directories(folder / "Data");
    for (const char* store : stores) {
      if (fifo) makeFifo(folder / store);
      else makeHuge(folder / store);
    }
    save_test::CommandResult r = save_test::run("timeout 120 " + save_test::quote(CONVOY_BINARY) +
                                                " --headless --scene Main_Menu --seconds 2 --data-dir " +
                                                save_test::quote(folder.string()) + " 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    if (fifo) {
      for (const char* store : stores) {
        EXPECT_NE(r.out.find((folder / store).string() + "' is a"), std::string::npos) << store << " in:\n" << r.out;
      }
      EXPECT_NE(r.out.find("the save file cannot be read"), std::string::npos) << r.out;
    } else {
      EXPECT_NE(r.out.find("prefs' cannot be used"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("prefs.journal' cannot be used"), std::string::npos) << r.out;
      EXPECT_EQ(fs::file_size(folder / "convoy.log.1"), kHuge);
    }
  }
}

TEST(StoresInTheWay, AJournalWritePastTheFileSizeLimitFailsAndTheGameLivesOn) {
  const fs::path folder = testfiles::freshFolder();
  pid_t pid = ::fork();
  if (pid == 0) {
    engine::Log::setQuiet(true);
    engine::RegularFile::ignoreFileSizeSignal();
    PreferenceStore store(folder / "prefs");
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    for (int i = 0; i < 1000; ++i) {
      if (!store.setString("name" + std::to_string(i), std::string(64, 'x'))) ::_exit(0);  // a failed write
    }
    ::_exit(3);  // the limit never bit
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A symbolic link planted at the name of any file of the data folder is never written (or read)
// through: it is kept aside like a damaged file, the log says so, and the game writes a file of
// its own in its place.
TEST(StoresInTheWay, ALinkAtEveryStoreIsKeptAsideAndNeverWrittenThrough) {
  const char* stores[] = {"prefs", "prefs.journal", "convoy.log", "adverts.jsonl", "analytics.jsonl", "Data/GameData"};
  const fs::path folder = testfiles::freshFolder();
  const fs::path data = folder / "data";
  fs::create_directories(data / "Data");
  const std::string precious = "the player's own file\n";
  for (const char* store : stores) {
    const fs::path target = folder / (std::string("target-") + fs::path(store).filename().string());
    testfiles::write(target, precious);
    fs::create_symlink(target, data / store);
  }
  save_test::CommandResult r = save_test::run("timeout 120 " + save_test::quote(CONVOY_BINARY) +
                                              " --headless --scene Main_Menu --seconds 1 --data-dir " +
                                              save_test::quote(data.string()) + " --script - 2>&1",
                                              [&] {
                                                fs::path script = folder / "set.cvs";
                                                testfiles::write(script, "pref Played int 1\nframes 2\n");
                                                return script;
                                              }());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  for (const char* store : stores) {
    SCOPED_TRACE(store);
    const fs::path target = folder / (std::string("target-") + fs::path(store).filename().string());
    EXPECT_EQ(testfiles::read(target), precious) << "written through the link";
    EXPECT_FALSE(fs::is_symlink(data / store)) << "still a link";
    int asideLinks = 0;
    for (const auto& entry : fs::directory_iterator((data / store).parent_path())) {
      const std::string name = entry.path().filename().string();
      asideLinks += name.starts_with(fs::path(store).filename().string() + ".damaged-") && fs::is_symlink(entry.symlink_status());
    }
    EXPECT_EQ(asideLinks, 1) << "the link kept aside";
    bool reported = false;
    for (const std::string& line : linesOf(r.out)) {
      reported |= line.find((data / store).string()) != std::string::npos && line.find("symbolic link") != std::string::npos;
    }
    EXPECT_TRUE(reported) << "reported; the game said:\n" << r.out;
  }
  EXPECT_TRUE(fs::is_regular_file(data / "Data" / "GameData"));
  PreferenceStore after(data / "prefs");
  EXPECT_EQ(after.getInt("Played", 0), 1) << "the preferences were written to a file of their own";
}

// A disk that stops taking writes (here the file-size limit) tells the player once that progress
// is not being saved, however many writes fail, the save's included; once writes work again, the
// next failure is a new episode with a toast of its own.
TEST(StoresInTheWay, ThePlayerIsToldOncePerEpisodeThatProgressIsNotSaved) {
  const fs::path folder = testfiles::freshFolder();
  pid_t pid = ::fork();
  if (pid == 0) {
    enginetest::QuietLog quiet;
    engine::RegularFile::ignoreFileSizeSignal();
    engine::EngineConfig config = enginetest::testConfig();
    config.dataDir = folder;
    engine::Engine engine(config);
    PreferenceStore store(folder / "prefs");
    engine.setPrefs(&store);
    engine.setServices(std::make_unique<engine::Services>(engine.config()));
    convoy::ProgressWarning::watch(store);
    auto toasts = [] {
      int n = 0;
      for (const auto& l : engine::Log::captured()) n += l.find("toast \"Progress is not being saved") != std::string::npos;
      return n;
    };
    auto limitTo = [](rlim_t bytes) {
      struct rlimit limit {};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = bytes;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    int bad = 0;
    auto check = [&](bool ok, const char* what) {
      if (!ok) std::fprintf(stderr, "%s (toasts: %d)\n", what, toasts());
      bad += !ok;
    };
    check(store.setInt("before", 1), "a write before the limit works");
    check(toasts() == 0, "no toast while saving works");
    limitTo(4096);
    int failed = 0;
    for (int i = 0; i < 200; ++i) failed += !store.setString("name" + std::to_string(i), std::string(64, 'x'));
    check(failed > 100, "writes fail past the limit");
    fs::create_directories(folder / "Data");
    convoy::GameData record;
    record.coins = 5;
    limitTo(64);
    check(!convoy::SaveLoadManager::SaveDate(record), "the save fails too");
    check(toasts() == 1, "one toast for the whole episode");
    limitTo(RLIM_INFINITY);
    check(store.setInt("after", 2), "writes work again");
    check(convoy::SaveLoadManager::SaveDate(record), "and saves");
    limitTo(fs::file_size(folder / "prefs.journal") + 16);
    for (int i = 0; i < 20; ++i) store.setString("again" + std::to_string(i), std::string(64, 'y'));
    check(toasts() == 2, "a new episode, a new toast");
    std::fflush(stderr);
    ::_exit(bad);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's lines above";
}
