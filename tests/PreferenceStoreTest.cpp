/*
 * Checks a PreferenceStore against real files in a fresh folder: what its getters return, what a
 * reopen brings back, how damaged files are handled and what a killed writer leaves behind. Most
 * tests write in an inner scope, let that store close, sometimes alter its files, then open a new
 * store on the same path. Opening folds the journal into the snapshot, so the first reopen
 * exercises the journal and the second the snapshot. The fixture captures the log, so a test can
 * also demand silence or exactly one message. The last part spawns a separate writer process,
 * kills it at varied moments and compares the store with what the process had reported over a
 * pipe.
 */
#include "platform/core/PreferenceStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <thread>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/UniqueFd.h"
#include "tests/TestFolder.h"
#include "tests/prefs-crasher/CrashPlan.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

using Value = std::variant<int32_t, float, std::string>;

// Comparing bits tells -0.0f from 0.0f, which == calls equal, and lets a NaN match itself, which
// == never does.
uint32_t bitsOf(float value) { return std::bit_cast<uint32_t>(value); }

// True if store holds exactly expected under key, with the same type (floats bit for bit).
bool holds(const PreferenceStore& store, std::string_view key, const Value& expected) {
  // Each value is read with two different defaults, because one read cannot tell a stored value
  // from a missing one. If 0 is expected and the key is absent, getInt(key, 0) still gives 0, but
  // getInt(key, 1) gives 1 and the check fails.
  if (const int32_t* i = std::get_if<int32_t>(&expected)) {
    return store.getInt(key, 0) == *i && store.getInt(key, 1) == *i;
  }
  if (const float* f = std::get_if<float>(&expected)) {
    return bitsOf(store.getFloat(key, 0.0f)) == bitsOf(*f) &&
           bitsOf(store.getFloat(key, 1.0f)) == bitsOf(*f);
  }
  const std::string& s = std::get<std::string>(expected);
  return store.getString(key, "") == s && store.getString(key, "x") == s;
}

// Picks the setter by the type held in the variant and expects the store to accept the write. A
// refusal marks the test as failed but lets it run on.
void set(PreferenceStore& store, std::string_view key, const Value& value) {
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    EXPECT_TRUE(store.setInt(key, *i));
  } else if (const float* f = std::get_if<float>(&value)) {
    EXPECT_TRUE(store.setFloat(key, *f));
  } else {
    EXPECT_TRUE(store.setString(key, std::get<std::string>(value)));
  }
}

// Returns bare file names, not paths, so callers join them with the folder before reading. The
// marker may stand anywhere in the name, which finds both a snapshot and a journal that were set
// aside.
std::vector<std::string> keptAside(const fs::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : testfiles::namesIn(folder)) {
    if (name.find(".damaged-") != std::string::npos) {
      names.push_back(name);
    }
  }
  return names;
}

// Lines of a store file, each with its newline.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The newline stays with its line, and a tail without one becomes a last line of its own.
    // "a\nb" gives "a\n" and then "b", so no byte is lost.
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// Exact inverse of linesOf: it adds no separators, because the lines still carry their own
// newlines. A test can therefore change one line and leave every other byte of the file as it was.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
  }
  return text;
}

// Every test works in a folder of its own and sees what the store logged.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setQuiet(true);
    engine::Log::startCapture();
    folder_ = testfiles::freshFolder();
  }
  void TearDown() override {
    engine::Log::stopCapture();
    engine::Log::setQuiet(false);
  }

  // Both paths are built from folder_ at each call, so they follow when a table test gives folder_
  // a new folder for its next case.
  fs::path prefs() const { return folder_ / "prefs"; }
  fs::path journal() const { return folder_ / "prefs.journal"; }

  // Keeps only captured lines that start with a warning or error prefix, so other messages from
  // the store do not break the tests that expect silence.
  std::vector<std::string> problemsLogged() const {
    std::vector<std::string> problems;
    for (const std::string& line : engine::Log::captured()) {
      if (line.starts_with("warning: ") || line.starts_with("error: ")) {
        problems.push_back(line);
      }
    }
    return problems;
  }

  fs::path folder_;
};

TEST_F(PreferenceStoreTest, MissingKeysYieldTheDefaults) {
  PreferenceStore store(prefs());
  EXPECT_EQ(store.getInt("volume", 7), 7);
  EXPECT_EQ(store.getFloat("volume", 0.25f), 0.25f);
  EXPECT_EQ(store.getString("volume", "loud"), "loud");
  EXPECT_FALSE(store.has("volume"));
  EXPECT_TRUE(problemsLogged().empty());
}

TEST_F(PreferenceStoreTest, ReadingAnotherTypeYieldsTheDefault) {
  {
    PreferenceStore store(prefs());
    store.setInt("int", 3);
    store.setFloat("float", 0.5f);
    store.setString("string", "text");
    store.setInt("retyped", 1);
    store.setString("retyped", "now a string");
  }
  PreferenceStore store(prefs());
  struct Case {
    const char* key;
    bool isInt, isFloat, isString;
  };
  // The flags say which getter must see a value; the other two must return their defaults.
  // "retyped" was an int and then a string, so only the string read may succeed: the later write
  // replaces the type as well as the value.
  for (const Case& c : {Case{"int", true, false, false}, Case{"float", false, true, false},
                        Case{"string", false, false, true}, Case{"retyped", false, false, true}}) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.has(c.key));
    EXPECT_EQ(store.getInt(c.key, -99) != -99, c.isInt);
    EXPECT_EQ(store.getFloat(c.key, -99.0f) != -99.0f, c.isFloat);
    EXPECT_EQ(store.getString(c.key, "default") != "default", c.isString);
  }
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopening) {
  {
    PreferenceStore store(prefs());
    store.setInt("width", 1280);
    store.setInt("width", 1920);
    store.setFloat("music", 0.8f);
    store.setString("name", "Driver");
    store.setInt("min", std::numeric_limits<int32_t>::min());
  }
  {
    // Opening folds the journal into the snapshot; this session's changes go to a new journal.
    PreferenceStore store(prefs());
    EXPECT_EQ(store.getInt("width", 0), 1920);
    store.setFloat("music", 0.3f);
    store.setInt("height", 1080);
  }
  // The first pass still needs the second session's journal, where music 0.3 must win over the 0.8
  // in the snapshot. The second pass finds those changes in the snapshot, so a value lost while
  // folding shows up here.
  for (int reopen = 0; reopen < 2; ++reopen) {
    PreferenceStore store(prefs());
    EXPECT_EQ(store.getInt("width", 0), 1920);
    EXPECT_EQ(store.getInt("height", 0), 1080);
    EXPECT_EQ(store.getFloat("music", 0.0f), 0.3f);
    EXPECT_EQ(store.getString("name", ""), "Driver");
    EXPECT_EQ(store.getInt("min", 0), std::numeric_limits<int32_t>::min());
  }
  // The exact list also proves that no temporary file and no set-aside copy stays behind after the
  // reopens.
  EXPECT_EQ(testfiles::namesIn(folder_), (std::vector<std::string>{"prefs", "prefs.journal"}));
  EXPECT_TRUE(problemsLogged().empty());
}

TEST_F(PreferenceStoreTest, FloatsRoundTripBitForBit) {
  const std::vector<float> floats = {
      0.1f,
      1.0f / 3.0f,
      -0.0f,
      std::nextafter(1.0f, 2.0f),
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::bit_cast<float>(0x7fc01234u),  // a NaN with a payload
      std::bit_cast<float>(0xffb00001u),  // a signalling NaN with the sign bit set
  };
  {
    PreferenceStore store(prefs());
    for (std::size_t i = 0; i < floats.size(); ++i) {
      store.setFloat(std::to_string(i), floats[i]);
    }
  }
  // The first reopen reads the journal, the second the snapshot written from it.
  for (int reopen = 0; reopen < 2; ++reopen) {
    PreferenceStore store(prefs());
    for (std::size_t i = 0; i < floats.size(); ++i) {
      EXPECT_EQ(bitsOf(store.getFloat(std::to_string(i), 0.0f)), bitsOf(floats[i]))
          << "float " << i << ", reopen " << reopen;
    }
  }
}

TEST_F(PreferenceStoreTest, KeysAndStringsMayHoldAnyBytes) {
  using namespace std::string_literals;
  // The literals with the s suffix carry their length, so the string with a zero byte keeps what
  // follows it; a plain literal converted to std::string would end there.
  const std::vector<std::string> odd = {
      "",
      "with spaces  inside ",
      "line\nbreak\n",
      "\r\n\t\v",
      "%41 looks escaped %",
      "%",
      "ünïcödé 🚚 конвой 車列",
      "nul\0inside"s,
      "\x01\x1f\x7f\x80\xff"s,
      std::string(3000, '%'),
  };
  {
    PreferenceStore store(prefs());
    for (std::size_t i = 0; i < odd.size(); ++i) {
      // Every string serves once as a key and once as the value of the key before it. The
      // remainder closes the ring: with ten strings, key 9 gets value (9 + 1) % 10 = 0.
      store.setString(odd[i], odd[(i + 1) % odd.size()]);
    }
  }
  for (int reopen = 0; reopen < 2; ++reopen) {
    PreferenceStore store(prefs());
    for (std::size_t i = 0; i < odd.size(); ++i) {
      EXPECT_EQ(store.getString(odd[i], "missing"), odd[(i + 1) % odd.size()])
          << "key " << i << ", reopen " << reopen;
    }
  }
  EXPECT_TRUE(problemsLogged().empty());
}

TEST_F(PreferenceStoreTest, UnfinishedLastRecordIsDroppedSilently) {
  struct Case {
    const char* what;
    std::string (*cut)(const std::string& record);
  };
  const std::vector<Case> cases = {
      {"record without its newline", [](const std::string& r) { return r.substr(0, r.size() - 1); }},
      {"first half of a record", [](const std::string& r) { return r.substr(0, r.size() / 2); }},
      {"zeros of a page that never got its data", [](const std::string&) {
         return std::string(24, '\0');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder_ = testfiles::freshFolder(c.what);
    {
      PreferenceStore store(prefs());
      store.setFloat("volume", 0.5f);
    }
    {
      // The journal now holds its header and the one record for 0.75.
      PreferenceStore store(prefs());
      store.setFloat("volume", 0.75f);
    }
    std::vector<std::string> lines = linesOf(testfiles::read(journal()));
    ASSERT_EQ(lines.size(), 2u);
    // The header stays whole and only the 0.75 record is cut. The snapshot already holds 0.5,
    // folded in when the second store opened, so that is the value to fall back to once the
    // unfinished record is dropped.
    testfiles::write(journal(), lines[0] + c.cut(lines[1]));

    {
      PreferenceStore store(prefs());
      EXPECT_EQ(store.getFloat("volume", 0.0f), 0.5f);
      // Whatever comes next must not be glued onto the unfinished line.
      store.setFloat("volume", 0.875f);
      store.setInt("extra", 3);
    }
    PreferenceStore store(prefs());
    EXPECT_EQ(store.getFloat("volume", 0.0f), 0.875f);
    EXPECT_EQ(store.getInt("extra", 0), 3);
    EXPECT_TRUE(keptAside(folder_).empty());
    EXPECT_TRUE(problemsLogged().empty());
  }
}

TEST_F(PreferenceStoreTest, UnreadableFileIsKeptAsideAndTheGameGoesOn) {
  struct Case {
    const char* what;
    bool snapshot;  // which of the two files is damaged
    std::string content;
  };
  using namespace std::string_literals;
  const std::vector<Case> cases = {
      {"snapshot of garbage", true, "garbage\nmore garbage\n"},
      {"snapshot of binary noise", true, "\x7f" "ELF\x02\x01\x01\0\0\0"s},
      {"empty snapshot", true, ""},
      {"snapshot cut inside its header", true, "convoy-pre"},
      {"snapshot of a later format", true, "convoy-prefs 2 1\n"},
      {"journal of garbage", false, "PK\x03\x04 not a journal\n"},
      {"journal of a later format", false, "convoy-prefs-journal 2 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder_ = testfiles::freshFolder(c.what);
    // Starts the capture afresh for each case. Messages from earlier cases would otherwise add to
    // the exact count of one problem checked below.
    engine::Log::startCapture();
    {
      PreferenceStore store(prefs());
      store.setInt("width", 1920);
    }
    { PreferenceStore settle(prefs()); }  // width now lives in the snapshot
    const fs::path damaged = c.snapshot ? prefs() : journal();
    testfiles::write(damaged, c.content);

    {
      PreferenceStore store(prefs());
      // A damaged snapshot takes its values with it; a damaged journal only its changes.
      EXPECT_EQ(store.getInt("width", 640), c.snapshot ? 640 : 1920);
      store.setInt("height", 1080);
    }
    std::vector<std::string> aside = keptAside(folder_);
    ASSERT_EQ(aside.size(), 1u);
    // The set-aside copy must match the damaged file byte for byte, so nothing the user had is
    // lost even when the store cannot read it.
    EXPECT_EQ(testfiles::read(folder_ / aside[0]), c.content);
    EXPECT_TRUE(aside[0].starts_with(damaged.filename().string() + ".damaged-")) << aside[0];
    std::vector<std::string> problems = problemsLogged();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(damaged.string()), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find((folder_ / aside[0]).string()), std::string::npos) << problems[0];

    // This further reopen shows that a readable file has taken the damaged one's place: the height
    // written after the damage is there, and no second copy is set aside.
    PreferenceStore store(prefs());
    EXPECT_EQ(store.getInt("height", 0), 1080);
    EXPECT_EQ(keptAside(folder_).size(), 1u);
  }
}

TEST_F(PreferenceStoreTest, FolderInPlaceOfTheSnapshotIsKeptAside) {
  fs::create_directories(prefs() / "something");
  {
    PreferenceStore store(prefs());
    EXPECT_TRUE(store.setInt("width", 800));
  }
  ASSERT_EQ(keptAside(folder_).size(), 1u);
  // The entry inside proves that the folder was moved with its contents, not removed or replaced
  // by an empty one.
  EXPECT_TRUE(fs::is_directory(folder_ / keptAside(folder_)[0] / "something"));
  PreferenceStore store(prefs());
  EXPECT_EQ(store.getInt("width", 0), 800);
}

TEST_F(PreferenceStoreTest, DamagedRecordsAreSkippedAndTheRestKept) {
  struct Case {
    const char* what;
    bool snapshot;
    const char* lostKey;
    // Turns the file's lines (header, a, b, c) into damaged content.
    std::string (*damage)(std::vector<std::string>);
  };
  auto flipInB = [](std::vector<std::string> lines) {
    lines[2][lines[2].size() - 2] ^= 0x01;
    return joined(lines);
  };
  const std::vector<Case> cases = {
      {"flipped bit in a journal record", false, "b", flipInB},
      {"journal record replaced by noise", false, "b",
       [](std::vector<std::string> lines) {
         lines[2] = "\x01\x02 noise\n";
         return joined(lines);
       }},
      {"flipped bit in a snapshot record", true, "b", flipInB},
      {"snapshot cut short inside its last record", true, "c",
       [](std::vector<std::string> lines) {
         std::string text = joined(lines);
         // Drops the final newline and the two bytes before it, so the record of c is incomplete.
         // In a snapshot this counts as damage and is reported, whereas an unfinished last record
         // in a journal is expected to vanish silently.
         return text.substr(0, text.size() - 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder_ = testfiles::freshFolder(c.what);
    engine::Log::startCapture();
    {
      PreferenceStore store(prefs());
      store.setInt("a", 1);
      store.setInt("b", 2);
      store.setInt("c", 3);
    }
    // Opening and closing the store once moves the three records from the journal to the snapshot,
    // so the damage below hits a file with the same four lines in either case.
    if (c.snapshot) {
      PreferenceStore settle(prefs());
    }
    const fs::path damaged = c.snapshot ? prefs() : journal();
    std::vector<std::string> lines = linesOf(testfiles::read(damaged));
    ASSERT_EQ(lines.size(), 4u);
    const std::string content = c.damage(lines);
    testfiles::write(damaged, content);

    auto expectAllButTheLostKey = [&](const PreferenceStore& store) {
      for (auto [key, value] : {std::pair{"a", 1}, std::pair{"b", 2}, std::pair{"c", 3}}) {
        EXPECT_EQ(store.getInt(key, 0), std::string_view(key) == c.lostKey ? 0 : value) << key;
      }
    };
    // The temporary store lives until the end of this statement, so it has closed before the
    // folder is inspected and before the next store opens the same files.
    expectAllButTheLostKey(PreferenceStore(prefs()));
    std::vector<std::string> aside = keptAside(folder_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testfiles::read(folder_ / aside[0]), content);
    std::vector<std::string> problems = problemsLogged();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(damaged.string()), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find((folder_ / aside[0]).string()), std::string::npos) << problems[0];

    // The good records were written back cleanly, so the damage is reported once only.
    expectAllButTheLostKey(PreferenceStore(prefs()));
    EXPECT_EQ(keptAside(folder_).size(), 1u);
    EXPECT_EQ(problemsLogged().size(), 1u);
  }
}

TEST_F(PreferenceStoreTest, CompactionKeepsEveryValue) {
  constexpr std::size_t kLimit = 1024;
  std::map<std::string, Value> expected;
  {
    PreferenceStore store(prefs(), kLimit);
    for (int32_t n = 0; n < 2000; ++n) {
      // As 23 and 3 share no factor, every key goes through all three types: "key 0" gets an int
      // at n = 0, a string at 23 and a float at 46. Compaction must therefore keep the latest type
      // too, not just the latest value.
      std::string key = "key " + std::to_string(n % 23);
      Value value;
      switch (n % 3) {
        case 0: value = n; break;
        case 1: value = static_cast<float>(n) / 7.0f; break;
        default: value = "text " + std::to_string(n); break;
      }
      set(store, key, value);
      expected[key] = value;
      // A journal kept below its limit proves the sets above went through compactions.
      ASSERT_LT(fs::file_size(journal()), kLimit + 64) << "after set " << n;
    }
  }
  {
    PreferenceStore store(prefs(), kLimit);
    for (const auto& [key, value] : expected) {
      EXPECT_TRUE(holds(store, key, value)) << key;
    }
    store.setString("late", "after the reopen");
    ASSERT_TRUE(store.compact());
    // The first newline being the last byte means that the file is exactly one line.
    EXPECT_EQ(testfiles::read(journal()).find('\n'), testfiles::read(journal()).size() - 1)
        << "a compacted journal holds its header only";
  }
  PreferenceStore store(prefs(), kLimit);
  for (const auto& [key, value] : expected) {
    EXPECT_TRUE(holds(store, key, value)) << key;
  }
  EXPECT_EQ(store.getString("late", ""), "after the reopen");
  EXPECT_EQ(testfiles::namesIn(folder_), (std::vector<std::string>{"prefs", "prefs.journal"}));
  EXPECT_TRUE(problemsLogged().empty());
}

}  // namespace

namespace {

// One run of prefs-crasher on a store, to be killed.
class Crasher {
 public:
  explicit Crasher(const fs::path& store) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      return;
    }
    engine::UniqueFd readEnd(fds[0]);
    // The parent's write end closes when the constructor returns. Only the child then holds the
    // pipe open, so its death ends the pipe and wakes a waiting poll. Both ends are close-on-exec;
    // the copy made on standard output is not, so it survives in the child.
    engine::UniqueFd writeEnd(fds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
    std::string program = CONVOY_PREFS_CRASHER;
    std::string storeArg = store.string();
    char* argv[] = {program.data(), storeArg.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) == 0) {
      reports_ = std::move(readEnd);
    } else {
      // A failed spawn may leave any number in pid_. Resetting it makes started() false and keeps
      // killAndReap from signalling an unrelated process.
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Crasher() { killAndReap(); }
  Crasher(const Crasher&) = delete;
  Crasher& operator=(const Crasher&) = delete;

  bool started() const { return pid_ > 0; }

  // Waits until the crasher has its store open and is writing; false if it died first.
  bool waitUntilWriting() {
    pollfd waiting{reports_.get(), POLLIN, 0};
    // Only a guard against hanging forever; it is normally a matter of milliseconds.
    if (poll(&waiting, 1, 60'000) != 1) {
      return false;
    }
    readReports();
    return reported_ >= 0;
  }

  // The last write the crasher said had returned (-1 for none yet); once it is dead, all of them.
  int32_t lastReported() {
    readReports();
    return reported_;
  }

  // Kills the crasher; returns its wait status.
  int killAndReap() {
    // A second call, such as the one from the destructor, returns the stored status and sends no
    // signal. Once reaped, the process number may belong to someone else.
    if (pid_ <= 0) {
      return status_;
    }
    kill(pid_, SIGKILL);
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status_;
  }

 private:
  // Reads what is in the pipe without waiting for more.
  void readReports() {
    char buffer[4096];
    for (;;) {
      pollfd waiting{reports_.get(), POLLIN, 0};
      // The zero timeout makes this a mere check, so the read below never blocks while the crasher
      // is alive but silent.
      if (poll(&waiting, 1, 0) != 1) {
        return;
      }
      ssize_t got = read(reports_.get(), buffer, sizeof buffer);
      if (got <= 0) {
        return;
      }
      pending_.append(buffer, static_cast<std::size_t>(got));
      // A read may end in the middle of a number, so leftover bytes wait in pending_. Ten bytes
      // yield two values, of which the second is kept in reported_, and two bytes stay for the
      // next read.
      while (pending_.size() >= sizeof reported_) {
        std::memcpy(&reported_, pending_.data(), sizeof reported_);
        pending_.erase(0, sizeof reported_);
      }
    }
  }

  pid_t pid_ = -1;
  int status_ = 0;
  engine::UniqueFd reports_;
  std::string pending_;
  int32_t reported_ = -1;
};

}  // namespace

TEST_F(PreferenceStoreTest, KilledWriterLeavesOldOrNewValuesOnly) {
  constexpr int kRuns = 300;
  // The fixed seed repeats the same delays in every run of the test, though where each kill lands
  // still depends on scheduling.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 6000);
  int32_t previousCount = 0;
  int killsInsideCompaction = 0;
  int killsInsideAppend = 0;

  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int32_t mustHave = -1;
    {
      Crasher crasher(prefs());
      ASSERT_TRUE(crasher.started());
      // Most kills land while values are being written; every fourth may hit start-up too.
      if (run % 4 != 0) {
        ASSERT_TRUE(crasher.waitUntilWriting()) << "prefs-crasher died before writing";
      }
      std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
      int status = crasher.killAndReap();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "prefs-crasher ended by itself, wait status " << status;
      // Must come after the reaping: a dead process adds no more reports, while those already in
      // the pipe can still be read. This gives the highest write known to have returned.
      mustHave = crasher.lastReported();
    }
    // Traces of the kill are counted before the store is opened, because opening clears away
    // temporary files and folds the journal.
    for (const std::string& name : testfiles::namesIn(folder_)) {
      killsInsideCompaction += name.starts_with("prefs.tmp-") ? 1 : 0;
    }
    std::string journalText = fs::exists(journal()) ? testfiles::read(journal()) : "";
    killsInsideAppend += !journalText.empty() && journalText.back() != '\n' ? 1 : 0;

    PreferenceStore store(prefs(), crashplan::kCompactAfterBytes);
    const int32_t count = store.getInt(crashplan::kCountKey, 0);
    // The count may be ahead of the last report, since a kill can fall between a write and its
    // report, but it may never be behind it or behind an earlier run.
    ASSERT_GE(count, std::max(previousCount, mustHave)) << "writes that had returned were lost";
    previousCount = count;
    // Finds the largest write number up to count whose remainder is index. With 5 keys, count 12
    // and index 4, it is 12 - 3 = 9. With count 2, (2 - 4) % 5 is -2 in C++, so the key count is
    // added and the remainder taken again: 2 - 3 = -1, below 1, meaning the key was never written.
    for (int32_t index = 0; index < crashplan::kKeyCount; ++index) {
      // The last write to this key up to count, and the one after count if it was this key's.
      int32_t latest = count - ((count - index) % crashplan::kKeyCount + crashplan::kKeyCount) %
                                   crashplan::kKeyCount;
      bool hasLatest = latest >= 1;
      // The kill may come after a value was stored but before the count followed, so the one key
      // due next may already hold write count + 1.
      bool nextIsHere = (count + 1) % crashplan::kKeyCount == index;
      bool ok = (hasLatest && crashplan::holdsWrite(store, latest)) ||
                (nextIsHere && crashplan::holdsWrite(store, count + 1)) ||
                (!hasLatest && !store.has(crashplan::key(index)));
      ASSERT_TRUE(ok) << "key " << index << " holds a value that was never written, count "
                      << count;
    }
    ASSERT_EQ(testfiles::namesIn(folder_), (std::vector<std::string>{"prefs", "prefs.journal"}));
    ASSERT_TRUE(problemsLogged().empty()) << problemsLogged()[0];
  }
  // Without this check the test would pass even if no write ever happened, as a count of 0 with
  // every key absent is accepted above.
  EXPECT_GT(previousCount, 0) << "the crasher never got to write";
  std::cout << "[ note     ] " << previousCount << " writes; " << killsInsideCompaction
            << " kills inside a compaction, " << killsInsideAppend << " inside an append\n";
}

// A change that nothing syncs at once (a slider, a toggle) reaches the disk itself once it has
// waited the delay the frame loop gives; a sync is also what a store that cannot write refuses.
TEST_F(PreferenceStoreTest, ChangesAreSyncedOnceTheyHaveWaitedTheirDelay) {
  PreferenceStore store(prefs());
  EXPECT_FALSE(store.hasUnsyncedChanges());
  store.setFloat("music", 0.5f);
  // The change is much younger than an hour, so this call must leave it pending; the zero delay
  // below makes the same change due at once.
  store.syncIfDue(std::chrono::hours(1));
  EXPECT_TRUE(store.hasUnsyncedChanges());
  store.syncIfDue(std::chrono::seconds(0));
  EXPECT_FALSE(store.hasUnsyncedChanges());
  store.setFloat("music", 0.5f);  // the same value: nothing written, nothing to sync
  EXPECT_FALSE(store.hasUnsyncedChanges());
  EXPECT_TRUE(store.sync());
}
