// Scene data is read with bounds: objects per scene, nesting of the JSON, counts that size
// allocations, and names of assets and scenes that must stay inside the assets folder. Each fault
// is reported with the file and the object's path, by the loader and by --check-scenes.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "SaveTestSupport.h"
#include "TestFolder.h"
#include "app/GameTypes.h"
#include "frontend/SceneNameCheck.h"
#include "platform/core/AssetPath.h"
#include "platform/core/SceneLoader.h"
#include "transport/TransportLevelCheck.h"

namespace fs = std::filesystem;

namespace {

// A prefab whose children are two copies of itself: 2^64 objects if nothing stops it.
const char* kExponentialPrefab = R"({"prefabs": {"Twin": {"name": "Twin", "children": [{"prefab": "Twin"}, {"prefab": "Twin"}]}},
  "objects": [{"name": "Root", "children": [{"prefab": "Twin"}]}]})";

// Builds valid JSON whose clip value is `depth` opening brackets and as many closing ones: depth 3
// gives [[[]]]. Five levels already stand around it (the root, the objects list, the object, its
// components list and the component), so depth 200 nests 205 deep in all.
std::string deepArrayScene(int depth) {
  return R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": )" +
         std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']') + "}]}]}";
}

// The count still fits a signed 32-bit integer (the largest is 2147483647), so it reads as a valid
// number and only a bound on the count itself can catch it.
const char* kHugeCount = R"({"objects": [{"name": "Controller", "components": [
  {"type": "Gameplay_Script_Handler", "totalCamerasUsed_MainCameras": 2000000000}]}]})";

// Four entries are wrong, each in its own way: an absolute path, a climb out of the folder for an
// asset, the same for a scene, and a plain name that no scene has. Splash3 names a real scene and
// must stay unreported, which the count of four issues in the test below relies on.
const char* kNamesOutside = R"({"objects": [
  {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "/etc/passwd"}]},
  {"name": "Horn", "components": [{"type": "AudioSource", "clip": "../../../../elsewhere/x.wav"}]},
  {"name": "Splash", "components": [{"type": "SplashVideo", "sceneToLoad": "../../../../elsewhere/x"}]},
  {"name": "Splash2", "components": [{"type": "SplashVideo", "sceneToLoad": "Nowhere"}]},
  {"name": "Splash3", "components": [{"type": "SplashVideo", "sceneToLoad": "Main_Menu"}]}]})";

// What one load gave. The scene is null when the text could not be read as a scene; the report is
// filled either way.
struct Loaded {
  std::unique_ptr<engine::Scene> scene;
  engine::SceneReport report;
};

// Parses the text and then runs the level and scene name checks on the result. All three add to
// one report, so a test that counts issues counts those of the loader and of both checks together.
Loaded load(engine::Engine& engine, const std::string& text, const std::string& file) {
  Loaded l;
  l.scene = engine::SceneLoader::parse(engine, "Test", -1, text, file, l.report);
  // The checks take the scene by reference, so they run only when parsing gave one. A text that
  // fails to parse therefore leaves just the loader's own issues.
  if (l.scene) {
    convoy::checkTransportLevels(engine, *l.scene, file, l.report);
    convoy::checkSceneNames(engine, *l.scene, file, l.report);
  }
  return l;
}

// Puts each issue on a line of its own, so that a test can search for a message without knowing
// its place in the report, and a failed expectation can print the whole report.
std::string allText(const engine::SceneReport& report) {
  std::string text;
  for (const auto& issue : report.issues) text += issue.text() + "\n";
  return text;
}

struct SceneBounds : ::testing::Test {
  enginetest::QuietLog quiet;
  engine::Engine engine{enginetest::testConfig()};
  // The types go in before a test body parses a scene, because the scenes name game components
  // such as SplashVideo.
  void SetUp() override { registerGameTypes(engine.types()); }
};

}  // namespace

TEST_F(SceneBounds, APrefabThatHoldsCopiesOfItselfStopsAtTheObjectLimit) {
  // Two bounds are at work here. The nesting bound ends each branch, but 64 levels that double
  // each time would still be far too many objects, so the bound on the total has to end the whole
  // expansion.
  Loaded l = load(engine, kExponentialPrefab, "twins.json");
  ASSERT_TRUE(l.scene);
  // Each bound is told once, where it was first met.
  ASSERT_EQ(l.report.issues.size(), 2u) << allText(l.report);
  // The nesting issue comes first because one branch reaches level 64 after a few dozen objects,
  // long before 50000 have been made.
  EXPECT_NE(l.report.issues[0].message.find("objects nested more than 64 deep"), std::string::npos);
  const engine::SceneIssue& issue = l.report.issues[1];
  EXPECT_EQ(issue.file, "twins.json");
  // Only the start of the path is compared: which copy is the one over the limit depends on the
  // order of expansion.
  EXPECT_TRUE(issue.object.starts_with("Root/Twin/Twin/")) << issue.object;
  EXPECT_NE(issue.message.find("more than 50000 objects"), std::string::npos) << issue.message;
}

TEST_F(SceneBounds, ADeepArrayIsReportedWithWhereItIsNotParsed) {
  // At 257 the clip array is over the bound by itself. At 100000 the reader must stop at the bound
  // too, rather than follow the brackets down to the end.
  for (int depth : {257, 100000}) {
    Loaded l = load(engine, deepArrayScene(depth), "deep.json");
    EXPECT_FALSE(l.scene) << depth;
    ASSERT_EQ(l.report.issues.size(), 1u);
    // The text is the same for both depths, because the reader stops at the same place and the
    // path is cut off with dots after a few steps instead of listing hundreds of them.
    EXPECT_EQ(l.report.issues[0].text(),
              "deep.json: not a scene: arrays and objects nested more than 256 deep at line 1, "
              "/objects/0/components/0/clip/0/0/0/...");
  }
  // Deep, but within the bound: an ordinary (if wrong) value.
  Loaded fine = load(engine, deepArrayScene(200), "deep.json");
  // 200 brackets and the five levels around them make 205, under the bound of 256. An array is no
  // clip name, but that does not keep the scene from loading.
  EXPECT_TRUE(fine.scene);
}

TEST_F(SceneBounds, ACountThatWouldSizeAHugeListIsReported) {
  Loaded l = load(engine, kHugeCount, "count.json");
  // An excessive count is an issue in the report, not a reason to refuse the scene.
  ASSERT_TRUE(l.scene);
  std::string text = allText(l.report);
  EXPECT_NE(text.find("count.json: Controller: totalCamerasUsed_MainCameras is 2000000000, more than the 16 slots"),
            std::string::npos)
      << text;
}

TEST_F(SceneBounds, NamesOutsideTheAssetsFolderOrOfNoSceneAreReportedAndNotLoaded) {
  Loaded l = load(engine, kNamesOutside, "names.json");
  ASSERT_TRUE(l.scene);
  std::string text = allText(l.report);
  // Each line is matched with file, object path, component and field, so a right message against
  // the wrong object would fail.
  for (const char* line : {
           "names.json: Speaker: AudioSource.clip: asset /etc/passwd is an absolute path",
           "names.json: Horn: AudioSource.clip: asset ../../../../elsewhere/x.wav is a path through \"..\"",
           "names.json: Splash: SplashVideo.sceneToLoad: scene ../../../../elsewhere/x is a path through \"..\"",
           "names.json: Splash2: SplashVideo.sceneToLoad: no scene named Nowhere",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
  }
  // Four issues for five objects: the entry that names Main_Menu adds none.
  EXPECT_EQ(l.report.issues.size(), 4u) << text;

  // Loading by such a name finds nothing, even where the file exists.
  const std::string outside = "../../" + fs::path(CONVOY_SOURCE_DIR).filename().string() + "/assets/scenes/Demo";
  // The relative name climbs out and comes back in through the source folder's own name, so it
  // could lead to a real scene file. Both ways of loading must turn it down by its form, and the
  // absolute path as well.
  EXPECT_FALSE(engine.loadScene(outside));
  EXPECT_FALSE(engine.loadSceneNow(outside));
  EXPECT_FALSE(engine.loadScene(std::string(CONVOY_SOURCE_DIR) + "/assets/scenes/Demo"));
  // An empty path is the answer for a name that is turned down, both here and from
  // AssetPath::resolve.
  EXPECT_TRUE(engine.scenePath(outside).empty());
  EXPECT_TRUE(engine::AssetPath::resolve("assets", "/etc/passwd").empty());
  EXPECT_EQ(engine::AssetPath::resolve("assets", "audio/horn.wav"), fs::path("assets/audio/horn.wav"));
  EXPECT_EQ(engine::AssetPath::problem("a/..b/c"), "") << "a name part that only starts with dots is fine";
}

// The same through the program, quickly: each broken file reported with its path, exit 1.
TEST(CheckScenes, ReportsTheBoundsAndTheNamesWithFileAndPath) {
  const fs::path folder = testfiles::freshFolder();
  testfiles::write(folder / "twins.json", kExponentialPrefab);
  testfiles::write(folder / "deep.json", deepArrayScene(100000));
  testfiles::write(folder / "count.json", kHugeCount);
  testfiles::write(folder / "names.json", kNamesOutside);
  // If the program hangs, timeout ends it after 120 seconds and returns 124, so the check for exit
  // code 1 fails instead of the test run standing still.
  save_test::CommandResult r = save_test::run(
      "timeout 120 " + save_test::quote(CONVOY_BINARY) + " --check-scenes --assets " +
      save_test::quote(CONVOY_SOURCE_DIR "/assets") + " " + save_test::quote((folder / "twins.json").string()) + " " +
      save_test::quote((folder / "deep.json").string()) + " " + save_test::quote((folder / "count.json").string()) + " " +
      save_test::quote((folder / "names.json").string()));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // The files are given in the order twins, deep, count, names. Finding lines for the last two
  // shows that the file that cannot be parsed does not end the run.
  for (const std::string& part : {
           (folder / "twins.json").string() + ": Root/Twin/Twin/",
           (folder / "deep.json").string() + ": not a scene: arrays and objects nested more than 256 deep",
           (folder / "count.json").string() + ": Controller: totalCamerasUsed_MainCameras is 2000000000",
           (folder / "names.json").string() + ": Speaker: AudioSource.clip: asset /etc/passwd is an absolute path",
           (folder / "names.json").string() + ": Splash2: SplashVideo.sceneToLoad: no scene named Nowhere",
       }) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part << " in:\n" << r.out;
  }

  // A build list entry outside the assets folder.
  fs::create_directories(folder / "assets" / "scenes");
  // This run names no scene files, so the entry is found through the build list of the assets
  // folder given on the command line.
  testfiles::write(folder / "assets" / "scenes" / "build.json", R"({"scenes": ["../../elsewhere/x"]})");
  r = save_test::run(save_test::quote(CONVOY_BINARY) + " --check-scenes --assets " + save_test::quote((folder / "assets").string()));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("build.json: scene ../../elsewhere/x of the build list is a path through \"..\""), std::string::npos) << r.out;
}
