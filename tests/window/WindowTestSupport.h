#pragma once
// Runs the game in a real window for tests: SDL's offscreen video driver gives a Mesa OpenGL
// context without any display, and a fixed frame time makes every run draw the same frames.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/scenes/DevSceneTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/desktop/DesktopWindow.h"

namespace windowtest {

struct Pixel {
  int r = 0, g = 0, b = 0;
};

/// A screenshot read back.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    int n = 0;
    pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &n, 4));
  }
  bool ok() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  Pixel at(int x, int y) const {
    const stbi_uc* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  struct Free {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<stbi_uc, Free> pixels_;
  int width_ = 0, height_ = 0;
};

inline ::testing::AssertionResult near(Pixel seen, Pixel want, int tolerance = 3) {
  if (std::abs(seen.r - want.r) <= tolerance && std::abs(seen.g - want.g) <= tolerance &&
      std::abs(seen.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "seen (" << seen.r << ", " << seen.g << ", " << seen.b << "), wanted ("
                                       << want.r << ", " << want.g << ", " << want.b << ") +- " << tolerance;
}

/// A folder for one test: its own assets (scenes written by the test) and data.
class WindowRun {
 public:
  explicit WindowRun(const std::string& name) : folder_(std::filesystem::path(CONVOY_BUILD_DIR) / "window-test-data" / name) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "assets" / "scenes");
    std::filesystem::create_symlink(CONVOY_SOURCE_DIR "/assets/audio", folder_ / "assets" / "audio");
    std::filesystem::create_symlink(CONVOY_SOURCE_DIR "/assets/video", folder_ / "assets" / "video");
    std::filesystem::create_symlink(CONVOY_SOURCE_DIR "/assets/textures", folder_ / "assets" / "textures");
    write("assets/scenes/build.json", R"({"scenes": []})");
  }
  /// The picture's quality the runs play at: low, the look the tests' pixels were taken from,
  /// unless a test asks for another (none: the one kept, or the first start's choice).
  std::optional<engine::RenderQuality> quality = engine::RenderQuality::Low;
  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path path(const std::string& relative) const { return folder_ / relative; }
  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(folder_ / relative, std::ios::binary) << text;
  }
  /// Copies a scene of the game's own assets into this run's assets.
  void useScene(const std::string& name) const {
    std::filesystem::copy_file(CONVOY_SOURCE_DIR "/assets/scenes/" + name + ".json",
                               folder_ / "assets" / "scenes" / (name + ".json"));
  }
  /// Options for playing `scene` of this run's assets in a window of `width` x `height`, one
  /// frame every 1/60 s of game time, with `script` (written to a file) driving it.
  engine::RuntimeOptions options(const std::string& scene, const std::string& script, int width = 960,
                                 int height = 640) const {
    write("script.cvs", script);
    engine::RuntimeOptions o;
    o.scene = scene;
    o.script = (folder_ / "script.cvs").string();
    o.assetsDir = folder_ / "assets";
    o.dataDir = folder_ / "data";
    o.frameTime = 1.0f / 60.0f;
    o.frameTimeGiven = true;
    o.windowWidth = width;
    o.windowHeight = height;
    o.windowSizeGiven = true;
    o.quality = quality;
    return o;
  }
  /// Plays until the script ends; the exit code.
  int play(const std::string& scene, const std::string& script, int width = 960, int height = 640,
           engine::GameHooks hooks = {}) const {
    engine::RuntimeOptions o = options(scene, script, width, height);
    engine::DesktopWindow window(o);
    // The developers' scenes' components come with every run, as in the program itself.
    auto registerTypes = hooks.registerTypes;
    hooks.registerTypes = [registerTypes](engine::TypeRegistry& r) {
      registerDevSceneTypes(r);
      if (registerTypes) registerTypes(r);
    };
    engine::Runtime runtime(o, std::move(hooks));
    return runtime.runWindowed(window);
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace windowtest
