/*
 * Checks on which frame a component's sequences resume, and what pauses or ends them. A test
 * component writes a log entry with the frame number at each step; the tests start its sequences,
 * run frames of 1/60 s and compare the log. A sequence runs up to its first wait as soon as it is
 * started, so its first entry bears the frame count of that moment.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

using namespace engine;

namespace {

class Steps : public Component {
  CONVOY_COMPONENT(Steps)
  static void describe(TypeBuilder<Steps>& t) { t.op("Mark", &Steps::mark); }
  std::vector<std::string> log;
  // Never assigned, so that using it raises the missing reference error.
  Ref<GameObject> missing;

  void mark() { log.push_back("mark@" + std::to_string(engine().time().frameCount())); }
  // The name is taken by value because the coroutine keeps its parameters across the wait; a
  // reference could outlive the caller's string.
  Sequence timed(double seconds, std::string name) {
    log.push_back(name + ":begin@" + std::to_string(engine().time().frameCount()));
    co_await wait(seconds);
    log.push_back(name + ":end@" + std::to_string(engine().time().frameCount()));
  }
  Sequence perFrame(int frames) {
    for (int i = 0; i < frames; ++i) {
      log.push_back("tick@" + std::to_string(engine().time().frameCount()));
      co_await nextFrame();
    }
  }
  Sequence faulty() {
    log.push_back("before");
    co_await wait(0.1);
    log.push_back("step");
    missing->setActive(true);  // raises: the rest is skipped
    log.push_back("after");
  }
};

struct SequenceFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  Engine engine{enginetest::testConfig()};
  Steps* steps = nullptr;
  void SetUp() override { steps = &engine.createObject("S").addComponent<Steps>(); }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
};

}  // namespace

TEST_F(SequenceFixture, WaitsEndOnTheFirstFrameAfterTheirTime) {
  struct Case {
    double seconds;
    int frameOfEnd;  // frames of 1/60 s, sequence started before frame 1
  };
  // A wait ends on the first frame at or past its time: 1.01 s is 60.6 frames, so it ends on frame
  // 61. A wait of zero still takes one frame.
  for (Case c : {Case{0.0, 1}, Case{1.0 / 60.0, 1}, Case{0.5, 30}, Case{1.0, 60}, Case{1.01, 61}}) {
    // A new engine for each case, so the frame count starts at 0 and the log holds only this wait.
    Engine e{enginetest::testConfig()};
    Steps& s = e.createObject("S").addComponent<Steps>();
    s.startSequence(s.timed(c.seconds, "w"));
    for (int i = 0; i < 70; ++i) e.frame(1.0f / 60.0f);
    ASSERT_EQ(s.log.size(), 2u);
    EXPECT_EQ(s.log[1], "w:end@" + std::to_string(c.frameOfEnd)) << "wait of " << c.seconds;
  }
}

TEST_F(SequenceFixture, WaitZeroStartedDuringAFrameResumesOnTheNext) {
  frames(3);
  steps->startSequence(steps->timed(0.0, "z"));
  EXPECT_EQ(steps->log, (std::vector<std::string>{"z:begin@3"}));
  frames(1);
  EXPECT_EQ(steps->log.back(), "z:end@4");
}

TEST_F(SequenceFixture, PausedTimeScaleHoldsGameTimeWaits) {
  steps->startSequence(steps->timed(1.0, "p"));
  engine.time().setTimeScale(1e-5f);
  frames(600);
  EXPECT_EQ(steps->log.size(), 1u) << "ten seconds of pause are a tenth of a millisecond of game time";
  engine.time().setTimeScale(1.0f);
  // One second is 60 frames; the 61st is a margin.
  frames(61);
  EXPECT_EQ(steps->log.size(), 2u);
}

TEST_F(SequenceFixture, PerFrameStepsRunOncePerFrame) {
  steps->startSequence(steps->perFrame(3));
  frames(5);
  // The first tick comes from startSequence itself, at frame 0. Frames 1 and 2 bring the other
  // two, and frame 3 only lets the loop end.
  EXPECT_EQ(steps->log, (std::vector<std::string>{"tick@0", "tick@1", "tick@2"}));
  EXPECT_EQ(engine.sequences().waitingCount(), 0u);
}

TEST_F(SequenceFixture, SeveralSequencesRunAtOnceOnOneComponent) {
  steps->startSequence(steps->timed(0.5, "a"));
  steps->startSequence(steps->timed(0.25, "b"));
  frames(40);
  // Ends are ordered by time, not by start: 0.25 s is 15 frames, 0.5 s is 30.
  EXPECT_EQ(steps->log, (std::vector<std::string>{"a:begin@0", "b:begin@0", "b:end@15", "a:end@30"}));
}

TEST_F(SequenceFixture, SequencesEndWithTheirComponentButNotWithDeactivation) {
  steps->startSequence(steps->timed(0.5, "a"));
  steps->gameObject().setActive(false);
  frames(31);
  EXPECT_EQ(steps->log.size(), 2u) << "deactivation does not cancel a sequence";
  steps->gameObject().setActive(true);
  steps->startSequence(steps->timed(0.5, "b"));
  engine.destroy(steps->gameObject());
  frames(40);
  EXPECT_EQ(engine.sequences().waitingCount(), 0u);
}

TEST_F(SequenceFixture, MissingReferenceStopsTheSequenceAtThatStep) {
  steps->startSequence(steps->faulty());
  frames(10);
  EXPECT_EQ(steps->log, (std::vector<std::string>{"before", "step"}));
  EXPECT_TRUE(quiet.contains("missing reference"));
  EXPECT_EQ(engine.failureCount(), 1);
}

TEST_F(SequenceFixture, DelayedCallByNameRunsAfterItsDelayInGameTime) {
  // Registering the type runs describe, which gives the operation the name "Mark" that invoke
  // looks up.
  engine.types().add<Steps>();
  frames(1);
  steps->invoke("Mark", 1.0f);
  // The delay starts at frame 1 and lasts 60 frames, so at frame 60 nothing has run yet and frame
  // 61 brings the call.
  frames(59);
  EXPECT_TRUE(steps->log.empty());
  frames(1);
  EXPECT_EQ(steps->log, (std::vector<std::string>{"mark@61"}));
}
