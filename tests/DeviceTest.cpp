/*
 * Checks what the game gets from its device when it runs without a window, and how command-line
 * arguments become runtime options. The device is the one the engine makes from the test
 * configuration; its requests are followed through the counts and lists it keeps, the log and the
 * engine's quit flag. The option tests pass argument lists to the parser, which returns either the
 * options or a message as text.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/core/Device.h"
#include "platform/runtime/HeadlessDevice.h"
#include "platform/runtime/RuntimeOptions.h"

using namespace engine;

TEST(HeadlessDevice, LogsEveryRequestAndSendsNothingOut) {
  enginetest::QuietLog quiet;
  Engine engine(enginetest::testConfig());
  Device& device = engine.device();
  EXPECT_EQ(device.platform(), RuntimePlatform::Desktop);
  device.vibrate();
  device.openUrl("https://example.org/privacy");
  EXPECT_EQ(device.playFullScreenVideo("video/ZAV.mp4"), VideoResult::Finished);
  EXPECT_GT(device.graphicsMemoryMegabytes(), 256);
  // The cast is to a reference, so a device of another type throws here and the test fails instead
  // of reading a wrong object.
  auto& headless = dynamic_cast<HeadlessDevice&>(device);
  EXPECT_EQ(headless.vibrations(), 1);
  EXPECT_EQ(headless.openedUrls(), std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_EQ(headless.playedVideos(), std::vector<std::string>{"video/ZAV.mp4"});
  EXPECT_TRUE(quiet.contains("device: vibrate"));
  EXPECT_TRUE(quiet.contains("device: open https://example.org/privacy"));
  // Checked before quit() as well, so that the flag is known to come from that call and not from
  // an earlier request.
  EXPECT_FALSE(engine.quitRequested());
  device.quit();
  EXPECT_TRUE(engine.quitRequested());
}

TEST(HeadlessDevice, BothFoldersAreThePlayersDataFolder) {
  EngineConfig config = enginetest::testConfig();
  config.dataDir = "/tmp/convoy-player";
  Engine engine(config);
  EXPECT_EQ(engine.device().persistentDataPath(), config.dataDir);
  EXPECT_EQ(engine.device().dataPath(), config.dataDir);
}

TEST(RuntimeOptions, WindowSizeAndFrameTime) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int width, height;
  } cases[] = {
      {{}, true, 960, 640},
      {{"--window-size", "1600x900"}, true, 1600, 900},
      {{"--window-size", "480x320"}, true, 480, 320},
      {{"--window-size", "479x320"}, false, 0, 0},
      {{"--window-size", "480x319"}, false, 0, 0},
      {{"--window-size", "1600"}, false, 0, 0},
      {{"--window-size", "1600x900x2"}, false, 0, 0},
      {{"--window-size", "x900"}, false, 0, 0},
      {{"--window-size"}, false, 0, 0},
  };
  // 480x320 is the smallest size taken; one pixel less either way is refused, as are a missing
  // part, a third part and no value.
  for (const Case& c : cases) {
    auto parsed = parseRuntimeOptions(c.args);
    auto* o = std::get_if<RuntimeOptions>(&parsed);
    // The empty list has no last argument to print, and back() on it would be undefined.
    ASSERT_EQ(o != nullptr, c.ok) << (c.args.empty() ? "" : c.args.back());
    if (o) {
      EXPECT_EQ(o->windowWidth, c.width);
      EXPECT_EQ(o->windowHeight, c.height);
    }
  }
  // The flag keeps a frame time the player asked for apart from the default.
  auto plain = std::get<RuntimeOptions>(parseRuntimeOptions({}));
  EXPECT_FALSE(plain.frameTimeGiven);
  auto fixed = std::get<RuntimeOptions>(parseRuntimeOptions({"--frame-time", "0.02"}));
  EXPECT_TRUE(fixed.frameTimeGiven);
  EXPECT_FLOAT_EQ(fixed.frameTime, 0.02f);
}

TEST(RuntimeOptions, QualityIsLowMediumOrHighAndNoneWhenNotGiven) {
  EXPECT_FALSE(std::get<RuntimeOptions>(parseRuntimeOptions({})).quality.has_value());
  const std::pair<const char*, RenderQuality> good[] = {
      {"low", RenderQuality::Low}, {"medium", RenderQuality::Medium}, {"high", RenderQuality::High}};
  for (const auto& [text, want] : good) {
    auto o = std::get<RuntimeOptions>(parseRuntimeOptions({"--quality", text}));
    EXPECT_EQ(o.quality, want) << text;
  }
  // The names are matched in lower case as written, so "HIGH" is as unknown as "ultra". A missing
  // value has to name the three choices too.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--quality", "ultra"},
                                       std::vector<std::string>{"--quality", "HIGH"},
                                       std::vector<std::string>{"--quality"}}) {
    auto parsed = parseRuntimeOptions(bad);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << bad.back();
    EXPECT_NE(std::get<std::string>(parsed).find("low, medium or high"), std::string::npos);
  }
}
