// The program's own answers to bad times and bad script files: each is a usage or script error
// with exit code 2, at once, instead of a run that never ends or a script that "passes".

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "TestFolder.h"

namespace {

struct BadRun {
  std::string args;    // after --headless --data-dir DIR
  std::string script;  // written to a file and passed with --script when given
};

}  // namespace

TEST(CommandLine, NotANumberInfiniteAndHugeTimesAndNonFileScriptsExitWithTwo) {
  const std::filesystem::path folder = testfiles::freshFolder();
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
