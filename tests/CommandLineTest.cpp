// The program's own answers to bad times and bad script files: each is a usage or script error
// with exit code 2, at once, instead of a run that never ends or a script that "passes".

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "TestFolder.h"

namespace {

// A table row fills one of the two strings; an empty script adds no --script option.
struct BadRun {
  std::string args;    // after --headless --data-dir DIR
  std::string script;  // written to a file and passed with --script when given
};

}  // namespace

TEST(CommandLine, NotANumberInfiniteAndHugeTimesAndNonFileScriptsExitWithTwo) {
  const std::filesystem::path folder = testfiles::freshFolder();
  // 1e-30 is finite and above zero, so a check for those alone would let it through. 1e39 fits a
  // double but exceeds the largest float, about 3.4e38, while 1e400 exceeds a double as well.
  const BadRun runs[] = {
      {"--frame-time nan", ""},
      {"--frame-time 1e-30", ""},
      {"--seconds nan", ""},
      {"--seconds inf", ""},
      {"--seconds -inf", ""},
      {"--seconds 1e400", ""},
      {"--seconds 1e39", ""},
      {"--script " + folder.string(), ""},
      {"--script /dev/zero", ""},
      {"", "wait nan\n"},
      {"", "wait inf\n"},
      {"", "wait 1e39\n"},
      {"", "until scene Nowhere timeout nan\n"},
      {"", "until scene Nowhere timeout inf\n"},
      {"", "until scene Nowhere timeout 1e39\n"},
  };
  // Only rows with a script advance the number, giving script0.cvs to script5.cvs, so no script
  // overwrites an earlier one.
  int n = 0;
  for (const BadRun& r : runs) {
    std::string command = save_test::quote(CONVOY_BINARY) + " --headless --scene Demo --data-dir " +
                          save_test::quote((folder / "data").string()) + " " + r.args;
    if (!r.script.empty()) {
      std::filesystem::path script = folder / ("script" + std::to_string(n++) + ".cvs");
      testfiles::write(script, r.script);
      command += " --script " + save_test::quote(script.string());
    }
    // A run that wrongly goes on is stopped by timeout (exit 124) rather than hanging the tests.
    save_test::CommandResult result = save_test::run("timeout 60 " + command + " 2>/dev/null");
    EXPECT_EQ(result.exitCode, 2) << command;
  }
}

namespace {

struct HostileRun {
  const char* what;
  std::string args;    // after the program
  int exitCode;
  std::string says;    // in its standard output or error
};

}  // namespace

// Hostile files and paths each end in a reported error with its exit code: never an uncaught
// exception (exit 134), a crash or a run that never ends.
TEST(CommandLine, HostileScenesRecordingsAndPathsAreReportedErrors) {
  const std::filesystem::path folder = testfiles::freshFolder();
  const std::filesystem::path assets = folder / "assets";
  std::filesystem::create_directories(assets / "scenes");
  // Fine is the one well-formed scene. The later rows that name a scene use it, so their errors
  // cannot come from the scene itself.
  testfiles::write(assets / "scenes" / "build.json", R"({"scenes": ["Fine"]})");
  testfiles::write(assets / "scenes" / "Fine.json", R"({"objects": [{"name": "A"}]})");
  struct BadScene {
    const char* name;
    const char* text;
    const char* checkerSays;
  };
  // Each text parses as JSON but holds a value of the wrong type, so the error has to come from
  // reading the scene and not from the JSON parser.
  const BadScene scenes[] = {
      {"NameNumber", R"({"objects": [{"name": 5}]})", "name must be a string, not 5"},
      {"NameList", R"({"objects": [{"name": ["A"], "children": [{"name": "B"}]}]})", "name must be a string"},
      {"PrefabNumber", R"({"prefabs": {"P": 3}, "objects": [{"prefab": "P"}]})", "prefab \"P\" must be a JSON object"},
      {"PrefabList", R"({"prefabs": {"P": [1, 2]}, "objects": [{"prefab": "P", "name": "X"}]})", "must be a JSON object"},
      {"PrefabComponentsObject",
       R"({"prefabs": {"P": {"components": {"type": "Text"}}}, "objects": [{"prefab": "P", "components": [{"type": "Text"}]}]})",
       "components must be a list"},
      {"ChildrenNumber", R"({"objects": [{"name": "A", "children": 7}]})", "children must be a list"},
      {"FieldObject", R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": {"a": 1}}]}]})", "Text.text"},
  };
  for (const BadScene& b : scenes) testfiles::write(assets / "scenes" / (std::string(b.name) + ".json"), b.text);
  // The first has a header but no end line; the second mixes blank lines, tabs and leading spaces
  // with real entries and ends at frame 1. 9223372036854775807 is the largest signed 64-bit
  // number, so it still fits but one more would overflow. The last puts an input, not just the
  // end, past the bound.
  const std::pair<const char*, const char*> recordings[] = {
      {"spaces", "convoy-recording 1\n \n"},
      {"spaces-and-tab", "convoy-recording 1\n\t \n0 key down up\n   \n0\tkey\tup\tup \n 1  end \n"},
      {"end-1e12", "convoy-recording 1\nscene Fine\n1000000000000 end\n"},
      {"end-2e63", "convoy-recording 1\nscene Fine\n9223372036854775807 end\n"},
      {"input-past-bound", "convoy-recording 1\nscene Fine\n20000000 key down up\n20000001 end\n"},
  };
  for (const auto& [name, text] : recordings) testfiles::write(folder / (std::string(name) + ".rec"), text);
  testfiles::write(folder / "a-file", "not a folder");
  // The quoted folder is followed by plain text such as /spaces.rec, which the shell joins to it
  // as one word.
  const std::string q = save_test::quote(folder.string());
  const std::string game = save_test::quote(CONVOY_BINARY) + " --headless --assets " + save_test::quote(assets.string()) +
                           " --data-dir " + save_test::quote((folder / "data").string());
  // Cuts the quoted program path off the front, leaving the options from --headless on. The loop
  // at the end puts the path back, so a row can also bring a full set of options of its own.
  const std::string tail = game.substr(save_test::quote(CONVOY_BINARY).size());
  std::vector<HostileRun> runs;
  for (const BadScene& b : scenes) {
    const std::string file = save_test::quote((assets / "scenes" / (std::string(b.name) + ".json")).string());
    // Each broken scene is run twice: the checker takes the file's path and exits with 1 and a
    // precise message, while playing the scene by name exits with 2.
    runs.push_back({b.name, " --check-scenes --assets " + save_test::quote(assets.string()) + " " + file, 1, b.checkerSays});
    runs.push_back({b.name, tail + " --scene " + b.name, 2, "not played"});
  }
  runs.push_back({"whitespace line", tail + " --replay " + q + "/spaces.rec", 2, "has no end"});
  // The one row that must succeed: whitespace around real entries is skipped, not refused.
  runs.push_back({"whitespace lines, then a recording", tail + " --replay " + q + "/spaces-and-tab.rec", 0, "followed the recording"});
  runs.push_back({"end frame 10^12", tail + " --replay " + q + "/end-1e12.rec", 2, "longest run a replay plays"});
  runs.push_back({"end frame 2^63 - 1", tail + " --replay " + q + "/end-2e63.rec", 2, "longest run a replay plays"});
  runs.push_back({"an input past the bound", tail + " --replay " + q + "/input-past-bound.rec", 2, "longest run a replay plays"});
  // On Linux /dev/full opens normally and fails on writing, so this covers an error after the
  // open; the next row cannot even create its file.
  runs.push_back({"recording to /dev/full", tail + " --scene Fine --seconds 0.5 --record /dev/full", 2,
                  "could not be written: No space left on device"});
  runs.push_back({"recording into a missing folder", tail + " --scene Fine --seconds 0.5 --record " + q + "/none/x.rec", 2,
                  "cannot write the recording"});
  // Spelled out instead of using tail, which already names another data folder.
  runs.push_back({"data folder that is a file",
                  " --headless --assets " + save_test::quote(assets.string()) + " --scene Fine --data-dir " + q + "/a-file", 2,
                  "is not a folder"});
  for (const HostileRun& r : runs) {
    SCOPED_TRACE(r.what);
    // Standard error is merged into the output, because the text looked for may be in either
    // stream.
    const std::string command = "timeout 60 " + save_test::quote(CONVOY_BINARY) + r.args + " 2>&1";
    save_test::CommandResult result = save_test::run(command);
    EXPECT_EQ(result.exitCode, r.exitCode) << command << "\n" << result.out;
    EXPECT_NE(result.out.find(r.says), std::string::npos) << command << "\n" << result.out;
  }
  EXPECT_EQ(testfiles::read(folder / "a-file"), "not a folder");
}
