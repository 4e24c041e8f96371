/*
 * Plays short command scripts against the Demo scene and checks the answers, the final status and
 * the message they end with. The fixture loads the scene once per test, and `play` then alternates
 * the runner's steps with engine frames until the runner reports something other than RunFrame.
 * Engine, preferences and output stream are shared by all plays of one test, so clicks, passed
 * frames and stored values carry over from one script to the next.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "tests/scenes/DevSceneTypes.h"
#include "platform/core/PreferenceStore.h"
#include "platform/runtime/ScriptRunner.h"

using namespace engine;

namespace {

struct ScriptFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  // The order of these members matters: the store needs the folder, and the engine is given a
  // pointer to the store. Members are destroyed in reverse, so the engine goes before the store.
  std::filesystem::path folder = testfiles::freshFolder();
  PreferenceStore prefs{folder / "prefs"};
  Engine engine{enginetest::testConfig()};
  std::ostringstream out;

  void SetUp() override {
    engine.setPrefs(&prefs);
    registerDevSceneTypes(engine.types());
    ASSERT_TRUE(engine.loadSceneNow("Demo"));
  }
  /// Runs a whole script; returns the final status.
  ScriptRunner::Status play(const std::string& text, bool interactive, std::string* message = nullptr) {
    std::istringstream in(text);
    ScriptRunner runner(engine, in, "test", interactive, out);
    // A bound for scripts that never finish: 100000 frames of 1/60 s are about 1667 seconds of
    // script time, after which the result is Error.
    for (int frames = 0; frames < 100000; ++frames) {
      ScriptRunner::Status s = runner.beforeFrame();
      if (s != ScriptRunner::Status::RunFrame) {
        if (message) *message = runner.message();
        return s;
      }
      engine.frame(1.0f / 60.0f);
      runner.afterFrame();
    }
    return ScriptRunner::Status::Error;
  }
};

}  // namespace

TEST_F(ScriptFixture, InteractiveModeAnswersEveryLineAndGoesOnAfterAFailure) {
  std::string script =
      "frames 1\n"
      "print DemoCounter.clicks\n"
      "expect text Canvas/Clock \"9\"\n"
      "click Canvas/CountButton\n"
      "print DemoCounter.clicks\n"
      "bogus command\n"
      "print Canvas\n";
  // Failed lines do not decide the status in interactive mode: the script ends as Passed although
  // two of its commands were answered with fail.
  EXPECT_EQ(play(script, true), ScriptRunner::Status::Passed);
  std::istringstream lines(out.str());
  std::vector<std::string> answers;
  for (std::string l; std::getline(lines, l);) answers.push_back(l);
  ASSERT_EQ(answers.size(), 7u) << out.str();
  EXPECT_EQ(answers[0], "ok");
  EXPECT_EQ(answers[1], "ok 0");
  EXPECT_TRUE(answers[2].starts_with("fail expected \"9\"")) << answers[2];
  EXPECT_EQ(answers[3], "ok");
  // The click two lines earlier has already been counted when the next print runs, so 0 has become
  // 1.
  EXPECT_EQ(answers[4], "ok 1");
  EXPECT_TRUE(answers[5].starts_with("fail unknown command")) << answers[5];
  EXPECT_EQ(answers[6], "ok active");
}

TEST_F(ScriptFixture, FailuresAndErrorsAreTold) {
  struct Case {
    const char* script;
    ScriptRunner::Status status;
    const char* message;
  };
  // Failed stands for a check or click that did not succeed, Error for a command that could not be
  // carried out as written. The message is only a part of the full text.
  const Case cases[] = {
      {"expect value DemoCounter.clicks 3\n", ScriptRunner::Status::Failed, "test:1: expect value DemoCounter.clicks 3"},
      {"until active Canvas/Banner timeout 0.5\n", ScriptRunner::Status::Failed, "timed out"},
      {"expect value DemoCounter.nosuch 1\n", ScriptRunner::Status::Error, "DemoCounter has no field nosuch"},
      {"call DemoCounter.StartCountdown soon\n", ScriptRunner::Status::Error, "is not a int"},
      {"expect text \"unterminated\n", ScriptRunner::Status::Error, "unterminated"},
      {"click Canvas/Locked\n", ScriptRunner::Status::Failed, "is not clickable"},
      {"click Canvas/Banner\n", ScriptRunner::Status::Failed, "has no button"},
      {"screenshot x.png\n", ScriptRunner::Status::Error, "needs the window"},
  };
  for (const Case& c : cases) {
    std::string message;
    // Each play makes a new runner, so line numbers start at 1 again.
    EXPECT_EQ(play(c.script, false, &message), c.status) << c.script;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.script << " gave: " << message;
  }
}

TEST_F(ScriptFixture, WaitCountsUnscaledTimeInWholeFrames) {
  engine.time().setTimeScale(1e-5f);
  EXPECT_EQ(play("wait 1\n", false), ScriptRunner::Status::Passed);
  // At this scale 60 frames are only 0.00001 s of game time, so ending after exactly 60 shows that
  // the wait goes by real time.
  EXPECT_EQ(engine.time().frameCount(), 60u);
}

TEST_F(ScriptFixture, PrefsSetAndCheckedByType) {
  EXPECT_EQ(play("pref XP 500\npref MusicValue 0.25\npref Name \"a b\"\n"
                 "expect pref XP 500\nexpect pref MusicValue 0.25\nexpect pref Name \"a b\"\n",
                 false),
            ScriptRunner::Status::Passed);
  // Read straight from the store by type, so the script's own expect commands are not the only
  // witness.
  EXPECT_EQ(prefs.getInt("XP", 0), 500);
  EXPECT_EQ(prefs.getFloat("MusicValue", 0), 0.25f);
  std::string message;
  // A missing key fails even against 0; it does not count as a zero.
  EXPECT_EQ(play("expect pref Missing 0\n", false, &message), ScriptRunner::Status::Failed);
  EXPECT_NE(message.find("(no such key)"), std::string::npos);
}
