// The desktop's kept settings and where the program finds its assets: bad stored values fall
// back to the defaults with a message, and the assets are found beside an installed program or
// above one in a build tree, never from the working directory.

#include <gtest/gtest.h>

#include <fstream>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/WindowSettings.h"
#include "platform/runtime/AssetFolder.h"

using namespace engine;

namespace {

TEST(WindowSettings, AFreshStoreGivesTheFirstWindowAndPausesInTheBackground) {
  PreferenceStore prefs(testfiles::freshFolder() / "prefs");
  WindowSettings s = WindowSettings::load(prefs);
  EXPECT_FALSE(s.fullScreen);
  EXPECT_TRUE(s.pauseInBackground);
  EXPECT_EQ(s.width, WindowSettings::kDefaultWidth);
  EXPECT_EQ(s.height, WindowSettings::kDefaultHeight);
  EXPECT_FALSE(s.x.has_value());
  EXPECT_EQ(s.quality, RenderQuality::Medium);
}

TEST(WindowSettings, WhatIsSavedComesBackAtTheNextStart) {
  std::filesystem::path file = testfiles::freshFolder() / "prefs";
  {
    PreferenceStore prefs(file);
    WindowSettings s;
    s.fullScreen = true;
    s.pauseInBackground = false;
    s.width = 1280;
    s.height = 720;
    s.x = -1900;  // a second display left of the first
    s.y = 40;
    s.quality = RenderQuality::High;
    s.save(prefs);
  }
  PreferenceStore again(file);
  WindowSettings s = WindowSettings::load(again);
  EXPECT_TRUE(s.fullScreen);
  EXPECT_FALSE(s.pauseInBackground);
  EXPECT_EQ(s.width, 1280);
  EXPECT_EQ(s.height, 720);
  EXPECT_EQ(s.x, -1900);
  EXPECT_EQ(s.y, 40);
  EXPECT_EQ(s.quality, RenderQuality::High);
  EXPECT_EQ(again.getString(WindowSettings::kQualityKey, ""), "high");
}

TEST(WindowSettings, TheQualityIsKeptByNameAndAnUnknownOneIsMedium) {
  enginetest::QuietLog quiet;
  PreferenceStore prefs(testfiles::freshFolder() / "prefs");
  const std::pair<const char*, RenderQuality> cases[] = {
      {"low", RenderQuality::Low}, {"medium", RenderQuality::Medium}, {"high", RenderQuality::High},
      {"ultra", RenderQuality::Medium}, {"", RenderQuality::Medium}, {"Low", RenderQuality::Medium},
  };
  for (const auto& [text, want] : cases) {
    prefs.setString(WindowSettings::kQualityKey, text);
    EXPECT_EQ(WindowSettings::load(prefs).quality, want) << text;
  }
  // Saving writes the quality in force over one that could not be read.
  prefs.setString(WindowSettings::kQualityKey, "ultra");
  WindowSettings s = WindowSettings::load(prefs);
  s.save(prefs);
  EXPECT_EQ(prefs.getString(WindowSettings::kQualityKey, ""), "medium");
}

TEST(WindowSettings, HandEditedValuesThatCannotBeFallBackWithAMessage) {
  enginetest::QuietLog quiet;
  PreferenceStore prefs(testfiles::freshFolder() / "prefs");
  struct Case {
    int32_t fullScreen, pause, width, height;
    bool wantFull, wantPause;
    int wantWidth;
  };
  const Case cases[] = {
      {7, -1, 1024, 768, false, true, 1024},   // flags that are neither 0 nor 1
      {1, 0, 100, 768, true, false, 960},      // too narrow
      {0, 1, 1024, 2000000, false, true, 960}, // too tall
      {0, 1, -5, -5, false, true, 960},
  };
  for (const Case& c : cases) {
    prefs.setInt(WindowSettings::kFullScreenKey, c.fullScreen);
    prefs.setInt(WindowSettings::kPauseInBackgroundKey, c.pause);
    prefs.setInt(WindowSettings::kWidthKey, c.width);
    prefs.setInt(WindowSettings::kHeightKey, c.height);
    WindowSettings s = WindowSettings::load(prefs);
    EXPECT_EQ(s.fullScreen, c.wantFull) << c.fullScreen;
    EXPECT_EQ(s.pauseInBackground, c.wantPause) << c.pause;
    EXPECT_EQ(s.width, c.wantWidth) << c.width << "x" << c.height;
  }
}

void touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "{}";
}

TEST(AssetFolder, InstalledAssetsBesideTheProgramComeFirst) {
  std::filesystem::path root = testfiles::freshFolder();
  touch(root / "prefix/share/convoy/assets/scenes/build.json");
  touch(root / "assets/scenes/build.json");  // a source tree above the prefix loses to it
  auto found = findAssetsFolder(root / "prefix/bin/convoy", "../share/convoy/assets");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, (root / "prefix/share/convoy/assets").lexically_normal());
}

TEST(AssetFolder, ABuildTreeTakesTheSourceTreesAssetsAndNothingElseCounts) {
  std::filesystem::path root = testfiles::freshFolder();
  touch(root / "source/assets/scenes/build.json");
  auto found = findAssetsFolder(root / "source/build/release/convoy", "../share/convoy/assets");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, (root / "source/assets").lexically_normal());
  // An assets folder without the scene list is not the game's.
  touch(root / "other/assets/readme.txt");
  EXPECT_FALSE(findAssetsFolder(root / "other/bin/convoy", "../share/convoy/assets"));
}

}  // namespace
