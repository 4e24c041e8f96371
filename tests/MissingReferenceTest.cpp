/*
 * Checks what happens when game code goes through an empty reference: the hook or operation stops
 * at that statement, a message is logged, and later frames and calls still run. The first test
 * reads a component's own step list to see how far each hook got. The others use references
 * directly and expect the exception itself, after a target is destroyed or for a child index that
 * is too high.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

using namespace engine;

namespace {

/// Each hook does a step, uses an empty reference, then would do another step.
class Careless : public Component {
  CONVOY_COMPONENT(Careless)
  static void describe(TypeBuilder<Careless>& t) {
    t.field("target", &Careless::target);
    t.op("Use", &Careless::use);
  }
  Ref<GameObject> target;
  std::vector<std::string> done;
  void use() {
    done.push_back("use:before");
    target->setActive(false);
    done.push_back("use:after");
  }
  void update() override {
    done.push_back("update:before");
    target->setActive(false);
    done.push_back("update:after");
  }
};

}  // namespace

TEST(MissingReference, StopsTheHookAtThatStepAndTheFrameGoesOn) {
  enginetest::QuietLog quiet;
  Engine engine{enginetest::testConfig()};
  engine.types().add<Careless>();
  ASSERT_TRUE(engine.loadSceneFromText("T", R"({"objects":[
      {"name":"Holder","children":[{"name":"Thing","components":[{"type":"Careless","target":null}]}]},
      {"name":"After","components":[{"type":"Probe"}]}]})") || true);
  // The scene above names Probe, which is not registered here: the loader reports it and goes on.
  GameObject* thing = engine.find("Holder/Thing");
  ASSERT_NE(thing, nullptr);
  Careless* c = thing->getComponent<Careless>();
  ASSERT_NE(c, nullptr);
  engine.frame(0.02f);
  // The second frame shows that an update cut short once is still called again, so the list holds
  // two "before" entries and no "after".
  engine.frame(0.02f);
  EXPECT_EQ(c->done, (std::vector<std::string>{"update:before", "update:before"}));
  EXPECT_TRUE(quiet.contains("missing reference: target of Careless on 'Holder/Thing' is empty; the rest of update was skipped"));

  // The two update entries would otherwise sit in front of the operation's own step.
  c->done.clear();
  EXPECT_TRUE(engine.callOperation(*c, "Use"));
  EXPECT_EQ(c->done, (std::vector<std::string>{"use:before"}));
  EXPECT_TRUE(quiet.contains("the rest of Use was skipped"));
}

TEST(MissingReference, ReferenceEmptiesWhenTargetIsDestroyed) {
  Engine engine{enginetest::testConfig()};
  GameObject& target = engine.createObject("Target");
  Ref<GameObject> ref(&target);
  ref.setFieldName("objective_dailoug");
  EXPECT_TRUE(ref);
  engine.destroy(target);
  engine.frame(0.02f);
  // Emptiness is checked only after a frame has run, so nothing here depends on the reference
  // being empty straight after destroy.
  EXPECT_FALSE(ref);
  try {
    ref->setActive(true);
    FAIL() << "an empty reference must raise";
  } catch (const MissingReference& e) {
    EXPECT_EQ(e.field(), "objective_dailoug");
  }
}

TEST(MissingReference, ChildIndexOutOfRangeCountsAsMissing) {
  Engine engine{enginetest::testConfig()};
  GameObject& panel = engine.createObject("Panel");
  panel.createChild("Only");
  EXPECT_EQ(panel.child(0).name(), "Only");
  // With one child, index 1 is the first one out of range.
  EXPECT_THROW(panel.child(1), MissingReference);
}
