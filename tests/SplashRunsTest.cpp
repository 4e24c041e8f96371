// The consent prompt across starts of the game in one data folder: shown on the first, where the
// menu waits for the answer, and not on the later ones, which initialise the adverts with the
// answer given: a No stays a No.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "TestFolder.h"

namespace {

std::string startWithScript(const std::filesystem::path& data, const char* script) {
  std::string command = save_test::quote(CONVOY_BINARY) + " --headless --scene 0 --data-dir " +
                        save_test::quote(data.string()) + " --script " +
                        save_test::quote(std::string(CONVOY_SOURCE_DIR "/tests/fixtures/") + script) + " 2>&1";
  save_test::CommandResult r = save_test::run(command);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  return r.out;
}

/// The "initialise" requests the advert service got, in order, as their JSON lines.
std::vector<std::string> initialisations(const std::filesystem::path& data) {
  std::ifstream in(data / "adverts.jsonl");
  std::vector<std::string> found;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"initialise\"") != std::string::npos) found.push_back(line);
  }
  return found;
}

}  // namespace

TEST(SplashRuns, TheConsentPromptAsksOnTheFirstStartOnlyAndItsAnswerHolds) {
  std::filesystem::path data = testfiles::freshFolder();
  startWithScript(data, "consent-first-run.cvs");
  EXPECT_EQ(initialisations(data), (std::vector<std::string>{R"({"kind":"initialise","consent":false})"}));
  startWithScript(data, "consent-second-run.cvs");
  // The answer No holds at every later start.
  EXPECT_EQ(initialisations(data), (std::vector<std::string>{R"({"kind":"initialise","consent":false})",
                                                             R"({"kind":"initialise","consent":false})"}));
  startWithScript(data, "consent-second-run.cvs");
  EXPECT_EQ(initialisations(data).back(), R"({"kind":"initialise","consent":false})");
}
