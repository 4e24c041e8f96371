/*
 * Checks keyframe animation by loading a small scene from JSON, stepping the engine by fixed
 * frames and reading back the properties that the clips drive. Animation plays clips by name, and
 * Animator plays them when a boolean parameter changes. Both sit on the Dialog object and reach
 * its children through paths. Track blending is tested by itself, and malformed clips are checked
 * through the messages they log.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

using namespace engine;

namespace {

// Paths are relative to Dialog, and a track without one, as in Spin, moves Dialog itself. Open has
// no length and ends with its last key at 0.5 s. The image starts at a fill of 0.5, which is the
// first value of neither Show nor Hide, so a clip that starts by mistake is noticed.
constexpr const char* kScene = R"({"objects": [
  {"name": "Dialog", "components": [
    {"type": "Animation", "clip": "Open", "clips": [
      {"name": "Open", "tracks": [
        {"path": "Panel", "property": "scale", "keys": [[0, 0, 0, 1], [0.5, 1, 1, 1]]},
        {"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
        {"path": "Panel/Badge", "property": "active", "keys": [[0, 0], [0.4, 1]]}]},
      {"name": "Spin", "loop": true, "tracks": [
        {"property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 0, 360]]}]},
      {"name": "Slide", "length": 2, "tracks": [
        {"path": "Panel", "property": "anchoredPosition", "keys": [[0, 0, 0], [1, 100, -50]]}]}]},
    {"type": "Animator", "unscaledTime": true,
     "parameters": [{"name": "Shown", "whenTrue": "Show", "whenFalse": "Hide"}, {"name": "Quiet"}],
     "clips": [
       {"name": "Show", "tracks": [{"path": "Panel", "property": "fillAmount", "keys": [[0, 0], [1, 1]]}]},
       {"name": "Hide", "tracks": [{"path": "Panel", "property": "fillAmount", "keys": [[0, 1], [0.5, 0]]}]}]}],
   "children": [{"name": "Panel", "components": [{"type": "UiRect"}, {"type": "Image", "fillAmount": 0.5}],
                 "children": [{"name": "Badge"}]}]}
]})";

struct AnimationFixture : ::testing::Test {
  enginetest::QuietLog quiet;
  Engine engine{enginetest::testConfig()};
  GameObject* dialog = nullptr;
  GameObject* panel = nullptr;

  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so the tests don't run on null
    // pointers.
    ASSERT_TRUE(engine.loadSceneFromText("Anim", kScene));
    dialog = engine.find("Dialog");
    panel = engine.find("Dialog/Panel");
  }
  void run(float seconds, float step = 0.05f) {
    // The small tolerance absorbs float rounding in the summed steps; a sum just short of the
    // target would otherwise run one extra frame.
    for (float t = 0; t < seconds - 1e-4f; t += step) engine.frame(step);
  }
  Animation& animation() { return *dialog->getComponent<Animation>(); }
  Animator& animator() { return *dialog->getComponent<Animator>(); }
  float fill() { return panel->getComponent<Image>()->fillAmount; }
};

}  // namespace

// Time 3 lies halfway between the keys at 2 and 4, so 20 and 0 blend to 10. Times before the first
// key or after the last take that key's value.
TEST(AnimationTrack, BlendsBetweenKeysAndHoldsTheEnds) {
  AnimationTrack t;
  t.property = AnimatedProperty::Alpha;
  t.keys = {{1, 10}, {2, 20}, {4, 0}};
  struct Case {
    float time, value;
  } cases[] = {{0, 10}, {1, 10}, {1.5f, 15}, {2, 20}, {3, 10}, {4, 0}, {9, 0}};
  for (const Case& c : cases) EXPECT_NEAR(t.valueAt(c.time)[0], c.value, 1e-5f) << "at " << c.time;
  t.property = AnimatedProperty::Active;
  // Blending would give about 1 here; a stepped track keeps the last key passed, 20.
  EXPECT_EQ(t.valueAt(3.9f)[0], 20) << "active steps instead of blending";
}

TEST_F(AnimationFixture, PlaysItsDefaultClipFromTheStartAndHoldsTheLastValues) {
  engine.frame(0.0f);  // start: the first values show at once
  EXPECT_EQ(panel->transform().localScale(), (Vector3{0, 0, 1}));
  EXPECT_FALSE(engine.find("Dialog/Panel/Badge")->activeSelf());
  run(0.25f);
  // Halfway through the 0.5 s scale track, while the alpha track has just reached its last key at
  // 0.25 s.
  EXPECT_NEAR(panel->transform().localScale().x, 0.5f, 1e-4f);
  EXPECT_NEAR(panel->getComponent<Image>()->color.a, 1.0f, 1e-4f);
  run(1.0f);
  EXPECT_EQ(panel->transform().localScale(), (Vector3{1, 1, 1}));
  EXPECT_TRUE(engine.find("Dialog/Panel/Badge")->activeSelf());
  EXPECT_FALSE(animation().isPlaying());
}

TEST_F(AnimationFixture, PlayByNameLoopsAndStopLeavesThingsWhereTheyAre) {
  engine.frame(0.0f);
  animation().Play("Spin");
  EXPECT_TRUE(animation().isPlaying("Spin"));
  run(1.25f);
  // 1.25 s is one full turn plus 0.25 s, and 0.25 x 360 = 90 degrees.
  EXPECT_NEAR(dialog->transform().localEulerAngles().z, 90.0f, 0.01f) << "a quarter turn into the second loop";
  animation().Stop();
  run(0.5f);
  EXPECT_NEAR(dialog->transform().localEulerAngles().z, 90.0f, 0.01f);
  EXPECT_FALSE(animation().play("Nope"));
  EXPECT_TRUE(quiet.contains("no clip \"Nope\""));
}

TEST_F(AnimationFixture, AClipLastsItsGivenLength) {
  engine.frame(0.0f);
  animation().Play("Slide");
  run(1.5f);
  EXPECT_EQ(panel->getComponent<UiRect>()->anchoredPosition, (Vector2{100, -50}));
  // The keys end at 1 s but the length is 2 s, so at 1.5 s the position is held and the clip still
  // counts as playing. At 2.1 s it has ended.
  EXPECT_TRUE(animation().isPlaying());
  run(0.6f);
  EXPECT_FALSE(animation().isPlaying());
}

TEST_F(AnimationFixture, AnimatorParametersPlayTheirClipsOnChangeOnlyEvenWhilePaused) {
  engine.frame(0.0f);
  // On scaled time the half second run below would advance the clip by only 0.000005 s and the
  // fill would stay near 0.
  engine.time().setTimeScale(1e-5f);  // paused: this animator runs on real time
  Animator& a = animator();
  a.SetBool("Shown", false);  // no change: nothing plays
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(fill(), 0.5f);
  a.SetBool("Shown", true);
  EXPECT_TRUE(a.GetBool("Shown"));
  // No frame has run since SetBool: the clip's first value is applied within the call.
  EXPECT_EQ(fill(), 0.0f);
  run(0.5f);
  EXPECT_NEAR(fill(), 0.5f, 1e-4f);
  // Hide starts from its own first key, 1, not from the current fill. After 0.25 of its 0.5 s it
  // is back at 0.5; fading from the current value would give 0.25.
  a.SetFalse("Shown");
  run(0.25f);
  EXPECT_NEAR(fill(), 0.5f, 1e-4f);
  run(1.0f);
  EXPECT_EQ(fill(), 0.0f);
  a.SetBool("Quiet", true);  // a parameter without clips just keeps its value
  EXPECT_TRUE(a.GetBool("Quiet"));
  a.SetBool("Missing", true);
  EXPECT_FALSE(a.GetBool("Missing"));
  EXPECT_TRUE(quiet.contains("no parameter \"Missing\""));
}

// Each clip has a single fault, such as a scale key with two values instead of three, or a second
// key earlier than the first. The log is checked, not the result of the load.
TEST(AnimationClipData, BadClipsAreReportedWithTheirField) {
  enginetest::QuietLog quiet;
  Engine engine(enginetest::testConfig());
  struct Case {
    const char* clip;
    const char* message;
  } cases[] = {
      {R"({"name": "A", "tracks": [{"property": "scale", "keys": [[0, 1, 1]]}]})", "a scale key is [time, 3 values]"},
      {R"({"name": "A", "tracks": [{"property": "wobble", "keys": [[0, 1]]}]})", "unknown value \"wobble\""},
      {R"({"name": "A", "tracks": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]})", "key times must not go back"},
      {R"({"tracks": []})", "a clip needs a name"},
  };
  for (const Case& c : cases) {
    std::string scene = std::string(R"({"objects": [{"name": "O", "components": [{"type": "Animation", "clips": [)") +
                        c.clip + "]}]}]}";
    // Without a new capture, a message left by an earlier case could satisfy the check for this
    // one.
    Log::stopCapture();  // only this case's lines
    Log::startCapture();
    engine.loadSceneFromText("Bad", scene);
    EXPECT_TRUE(quiet.contains(c.message)) << c.clip;
  }
}
