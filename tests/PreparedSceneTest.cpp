// A scene built ahead of its load (the first scene, while the window's libraries load) is the one
// that load wakes; a load of another scene, or a file that cannot be read, behaves as if nothing
// had been prepared.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "TestFolder.h"

using namespace engine;
using enginetest::Probe;

namespace {

std::string sceneWithProbe(const std::string& label, const std::string& extra = "") {
  return R"({"objects":[{"name":"Holder","components":[{"type":"Probe","label":")" + label + R"("})" + extra +
         "]}]}";
}

struct PreparedScene : ::testing::Test {
  enginetest::QuietLog quiet;
  std::filesystem::path folder = testfiles::freshFolder();
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    std::filesystem::create_directories(folder / "scenes");
    testfiles::write(folder / "scenes" / "A.json", sceneWithProbe("a"));
    testfiles::write(folder / "scenes" / "B.json", sceneWithProbe("b"));
    EngineConfig config;
    config.assetsDir = folder;
    engine = std::make_unique<Engine>(config);
    engine->types().add<Probe>();
  }
  /// The labels of the probes live in the engine.
  std::vector<std::string> liveLabels() {
    std::vector<std::string> out;
    for (Probe* p : engine->liveComponents<Probe>()) out.push_back(p->label);
    return out;
  }
};

}  // namespace

TEST_F(PreparedScene, TheLoadWakesThePreparedScene) {
  engine->prepareScene("A");
  EXPECT_TRUE(liveLabels().empty()) << "a prepared scene is not awake";
  // The file changes after the scene was built: the load takes the built one, not the file.
  testfiles::write(folder / "scenes" / "A.json", sceneWithProbe("changed"));
  ASSERT_TRUE(engine->loadSceneNow("A"));
  EXPECT_EQ(engine->activeSceneName(), "A");
  EXPECT_EQ(liveLabels(), std::vector<std::string>{"a"});
  // Taken once: a second load of the same scene reads the file again.
  ASSERT_TRUE(engine->loadSceneNow("A"));
  EXPECT_EQ(liveLabels(), std::vector<std::string>{"changed"});
}

TEST_F(PreparedScene, AnotherSceneLoadedFirstDropsIt) {
  engine->prepareScene("A");
  ASSERT_TRUE(engine->loadSceneNow("B"));
  EXPECT_EQ(liveLabels(), std::vector<std::string>{"b"});
  testfiles::write(folder / "scenes" / "A.json", sceneWithProbe("changed"));
  ASSERT_TRUE(engine->loadSceneNow("A"));
  EXPECT_EQ(liveLabels(), std::vector<std::string>{"changed"});
}

TEST_F(PreparedScene, ProblemsAreReportedWhenTheSceneLoads) {
  testfiles::write(folder / "scenes" / "A.json", sceneWithProbe("a", R"(,{"type":"NoSuchPart"})"));
  engine->prepareScene("A");
  engine->prepareScene("Missing");  // replaces the first: its problems are never reported
  EXPECT_FALSE(quiet.contains("NoSuchPart"));
  EXPECT_FALSE(quiet.contains("cannot read scene file"));
  EXPECT_FALSE(engine->loadSceneNow("Missing"));
  EXPECT_TRUE(quiet.contains("cannot read scene file"));
  EXPECT_FALSE(quiet.contains("NoSuchPart"));

  engine->prepareScene("A");
  EXPECT_FALSE(quiet.contains("NoSuchPart"));
  ASSERT_TRUE(engine->loadSceneNow("A"));
  EXPECT_TRUE(quiet.contains("NoSuchPart"));
  EXPECT_EQ(liveLabels(), std::vector<std::string>{"a"});
}

TEST_F(PreparedScene, AnEngineGoesWithAPreparedSceneStillWaiting) {
  ASSERT_TRUE(engine->loadSceneNow("B"));
  engine->prepareScene("A");
  engine.reset();  // the sanitizers check that the never-woken scene goes cleanly
}
