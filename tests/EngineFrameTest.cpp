/*
 * Steps a real engine frame by frame and checks which component hooks it calls, in what order and
 * how often. Components write each call into the fixture's journal as text, and a test compares
 * the whole list or counts one entry. Tests that measure only a later stretch clear the journal
 * first. The rest checks lookups, the physics step cap, and which objects outlive a destroy or a
 * scene load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::Probe;

namespace {

struct FrameFixture : ::testing::Test {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still notes hooks
  Engine engine{enginetest::testConfig()};

  // The journal is attached only after addComponent returns, so on an active object awake and
  // onEnable have already passed unnoted. On an inactive object they come later and are noted,
  // which CreationHooksRunOnceWhenFirstActive relies on.
  Probe& addProbe(GameObject& o, const std::string& label) {
    Probe& p = o.addComponent<Probe>();
    p.label = label;
    p.journal = &journal;
    return p;
  }
  // 0.02 s is the length of one physics step, so at time scale 1 a frame is expected to bring one
  // fixedUpdate along with one update.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02f);
  }
};

/// A component that starts a sequence which notes each step.
class Sequencer : public Component {
  CONVOY_COMPONENT(Sequencer)
  static void describe(TypeBuilder<Sequencer>&) {}
  std::vector<std::string>* journal = nullptr;
  void update() override { journal->push_back("update"); }
  void lateUpdate() override { journal->push_back("lateUpdate"); }
  Sequence steps() {
    journal->push_back("seq:before wait");
    co_await nextFrame();
    journal->push_back("seq:resumed");
  }
};

}  // namespace

TEST_F(FrameFixture, OneFrameRunsHooksInTheDocumentedOrder) {
  GameObject& o = engine.createObject("A");
  // The probe is created without a journal, so creation hooks are not noted yet.
  Probe& p = o.addComponent<Probe>();
  p.journal = &journal;
  engine.frame(0.02f);  // exactly one physics step
  EXPECT_EQ(journal, (std::vector<std::string>{"probe:start", "probe:fixedUpdate", "probe:update",
                                               "probe:lateUpdate", "probe:onGui"}));
}

TEST_F(FrameFixture, CreationHooksRunOnceWhenFirstActive) {
  GameObject& parent = engine.createObject("Parent");
  parent.setActive(false);
  GameObject& child = parent.createChild("Child");
  addProbe(child, "c");
  EXPECT_TRUE(journal.empty()) << "nothing runs on an inactive object";
  parent.setActive(true);
  // awake belongs to the first activation only; the second round below adds just onDisable and
  // onEnable. No frame runs in this test, so setActive itself makes these calls.
  EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:onEnable"}));
  parent.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:onEnable", "c:onDisable", "c:onEnable"}));
}

TEST_F(FrameFixture, InactiveObjectsGetNoPerFrameCalls) {
  GameObject& o = engine.createObject("A");
  addProbe(o, "a");
  frames(1);
  o.setActive(false);
  journal.clear();
  frames(3);
  EXPECT_TRUE(journal.empty());
  o.setActive(true);
  frames(1);
  EXPECT_EQ(journal.front(), "a:onEnable");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:start"), 0) << "start runs only once";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:update"), 1);
}

TEST_F(FrameFixture, StartWaitsWhileDisabled) {
  GameObject& o = engine.createObject("A");
  Probe& p = addProbe(o, "a");
  p.setEnabled(false);
  frames(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:start"), 0);
  p.setEnabled(true);
  frames(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:start"), 1);
  // start and the first update fall in the same frame, so one frame after enabling is enough for
  // both.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:update"), 1);
}

TEST_F(FrameFixture, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& o = engine.createObject("Doomed");
  addProbe(o, "d");
  frames(1);
  journal.clear();
  // A Ref reads as false once its object is gone, so it can still be tested after the frame, when
  // the reference o may no longer be used.
  Ref<GameObject> watch(&o);
  engine.destroy(o);
  EXPECT_TRUE(watch) << "still there until the frame ends";
  frames(1);
  EXPECT_FALSE(watch);
  // The doomed object still gets a full frame of hooks, and its teardown follows onGui. start is
  // absent because the earlier frame already ran it.
  EXPECT_EQ(journal, (std::vector<std::string>{"d:fixedUpdate", "d:update", "d:lateUpdate", "d:onGui",
                                               "d:onDisable", "d:onDestroy"}));
  EXPECT_EQ(engine.find("Doomed"), nullptr);
}

TEST_F(FrameFixture, TimeScaleStretchesPhysicsAndGameTime) {
  GameObject& o = engine.createObject("A");
  addProbe(o, "a");
  engine.time().setTimeScale(1e-5f);
  // 100 frames of 0.02 s at scale 1e-5 make 0.00002 s of game time, far short of one 0.02 s step,
  // while unscaled time reaches 100 * 0.02 = 2 s.
  frames(100);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:fixedUpdate"), 0);
  EXPECT_NEAR(engine.time().time(), 100 * 0.02 * 1e-5, 1e-9);
  EXPECT_NEAR(engine.time().unscaledTime(), 2.0, 1e-6);
  engine.time().setTimeScale(1.0f);
  journal.clear();
  engine.frame(0.1f);  // five steps in one frame
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:fixedUpdate"), 5);
}

TEST_F(FrameFixture, PhysicsStepsPerFrameAreCapped) {
  GameObject& o = engine.createObject("A");
  addProbe(o, "a");
  // Without a cap, 5 s would ask for 5 / 0.02 = 250 steps.
  engine.frame(5.0f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:fixedUpdate"), engine.time().maxStepsPerFrame());
}

TEST_F(FrameFixture, ASlowStepDoesNotSnowball) {
  // Each step costs more real time than it simulates; the window hands the engine the real length
  // of the last frame. Uncapped, every frame would ask for more steps than the one before.
  enginetest::QuietLog log;
  GameObject& o = engine.createObject("A");
  addProbe(o, "a");
  const double stepCost = 0.03;  // real seconds per step of 0.02 s of game time
  float dt = 0.02f;
  std::vector<long> stepsPerFrame;
  for (int frame = 0; frame < 30; ++frame) {
    journal.clear();
    engine.frame(dt);
    long steps = std::count(journal.begin(), journal.end(), "a:fixedUpdate");
    stepsPerFrame.push_back(steps);
    // The next frame lasts as long as this one's steps cost, plus 5 ms. Ten steps would cost 0.305
    // s, which asks for 15 steps, so the load would grow about one and a half times a frame if no
    // cap held it.
    dt = static_cast<float>(steps * stepCost + 0.005);
  }
  const long cap = engine.time().maxStepsPerFrame();
  EXPECT_LE(*std::max_element(stepsPerFrame.begin(), stepsPerFrame.end()), cap);
  EXPECT_EQ(stepsPerFrame.back(), cap) << "it settles at the cap instead of growing";
  // The excess over the cap is thrown away and counted here; kept as a backlog, it would make the
  // cheap frame at the end run more than one step.
  EXPECT_GT(engine.time().droppedTime(), 0.0);
  int warnings = 0;
  for (const auto& line : Log::captured()) warnings += line.find("physics fell behind") != std::string::npos;
  EXPECT_EQ(warnings, 1) << "said once, not every frame";

  // Once steps are cheap again, no backlog is left to catch up on.
  journal.clear();
  engine.frame(0.02f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:fixedUpdate"), 1);
}

TEST_F(FrameFixture, FindsByTagOnlyActiveObjectsInSceneOrder) {
  GameObject& a = engine.createObject("A");
  GameObject& b = engine.createObject("B");
  GameObject& bChild = b.createChild("BC");
  a.setTag("Player");
  bChild.setTag("Player");
  EXPECT_EQ(engine.findWithTag("Player"), &a);
  a.setActive(false);
  EXPECT_EQ(engine.findWithTag("Player"), &bChild);
  b.setActive(false);
  EXPECT_EQ(engine.findWithTag("Player"), nullptr);
  EXPECT_EQ(engine.find("B/BC"), &bChild) << "find by path sees inactive objects";
}

TEST_F(FrameFixture, ComponentsFoundInChildrenAndParents) {
  GameObject& root = engine.createObject("Root");
  GameObject& mid = root.createChild("Mid");
  GameObject& leaf = mid.createChild("Leaf");
  Probe& p = addProbe(mid, "m");
  EXPECT_EQ(root.getComponentInChildren<Probe>(), &p);
  EXPECT_EQ(leaf.getComponentInParent<Probe>(), &p);
  EXPECT_EQ(leaf.getComponent<Probe>(), nullptr);
  mid.setActive(false);
  // By default the search passes over inactive objects; the true argument on the next line lets it
  // see them.
  EXPECT_EQ(root.getComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root.getComponentInChildren<Probe>(true), &p);
  EXPECT_EQ(mid.siblingIndex(), 0u);
  EXPECT_EQ(leaf.path(), "Root/Mid/Leaf");
}

TEST_F(FrameFixture, SequenceResumesAfterUpdateAndBeforeLateUpdate) {
  GameObject& o = engine.createObject("S");
  Sequencer& s = o.addComponent<Sequencer>();
  s.journal = &journal;
  s.startSequence(s.steps());
  EXPECT_EQ(journal, (std::vector<std::string>{"seq:before wait"})) << "runs to the first wait inside the caller";
  frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"seq:before wait", "update", "seq:resumed", "lateUpdate"}));
}

TEST_F(FrameFixture, KeptAliveObjectsSurviveASceneLoad) {
  ASSERT_TRUE(engine.loadSceneFromText("First", R"({"objects":[{"name":"Keeper"},{"name":"Temp"}]})"));
  GameObject* keeper = engine.find("Keeper");
  ASSERT_NE(keeper, nullptr);
  addProbe(*keeper, "k");
  engine.keepAlive(*keeper);
  // Temp is watched through a Ref because a plain pointer would dangle after the second load,
  // which destroys the object without any frame being run.
  Ref<GameObject> temp(engine.find("Temp"));
  ASSERT_TRUE(engine.loadSceneFromText("Second", R"({"objects":[{"name":"New"}]})"));
  EXPECT_FALSE(temp);
  EXPECT_EQ(engine.find("Keeper"), keeper);
  EXPECT_NE(engine.find("New"), nullptr);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "k:onDestroy"), 0);
}
