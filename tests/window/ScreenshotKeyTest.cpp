// The screenshot key: F12 in the window writes the picture as a PNG into the data folder's
// Screenshots folder, a second one in the same second beside it, and a toast says where.

#include <filesystem>
#include <vector>

#include "WindowTestSupport.h"
#include "app/GameTypes.h"
#include "platform/runtime/Screenshots.h"

using windowtest::Picture;
using windowtest::WindowRun;

namespace {

std::vector<std::filesystem::path> pngsIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (e.path().extension() == ".png") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ScreenshotKey, F12WritesThePictureIntoTheScreenshotsFolderAndSaysWhere) {
  WindowRun run("ScreenshotKey");
  run.useScene("Main_Menu");
  const std::string script =
      "pref ConsentAccepted 1\nframes 3\nkey f12\nframes 1\nkey f12\nframes 1\n"
      "expect log \"device: toast \\\"Screenshot saved to " + (run.path("data") / "Screenshots").string() +
      "/convoy-\"\n";
  ASSERT_EQ(run.play("Main_Menu", script, 960, 640, gameHooks()), 0);
  std::vector<std::filesystem::path> shots = pngsIn(run.path("data") / "Screenshots");
  ASSERT_EQ(shots.size(), 2u) << "one file a press, none written over";
  for (const auto& shot : shots) {
    Picture p(shot);
    ASSERT_TRUE(p.ok()) << shot;
    EXPECT_EQ(p.width(), 960);
    EXPECT_EQ(p.height(), 640);
  }
}

TEST(ScreenshotKey, ASecondShotInTheSameSecondGetsANameOfItsOwn) {
  std::filesystem::path folder = std::filesystem::path(CONVOY_BUILD_DIR) / "window-test-data" / "ScreenshotNames";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::path first = engine::screenshotFile(folder);
  EXPECT_EQ(first.extension(), ".png");
  EXPECT_EQ(first.filename().string().rfind("convoy-", 0), 0u);
  std::ofstream(first) << "x";
  std::filesystem::path second = engine::screenshotFile(folder);
  // Unless the clock turned a second in between, the same stamp with "-2".
  if (second.stem().string().size() > first.stem().string().size()) {
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
  }
  EXPECT_NE(second, first);
}

}  // namespace
