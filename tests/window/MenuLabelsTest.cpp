// The main menu's labels in windows smaller than the design screen: every label is drawn whole,
// at the layout's scale, down to the smallest window the game allows.

#include <algorithm>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "WindowTestSupport.h"
#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

using windowtest::Picture;
using windowtest::WindowRun;

namespace {

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, x1 and y1 excluded
};

struct Shot {
  std::filesystem::path picture;
  std::map<std::string, Box> labels;  // every laid-out label with text, by object path
};

/// The menu scene, or the same scene with every text emptied: the two pictures differ exactly
/// where text is drawn.
std::string menuScene(bool withText) {
  std::ifstream in(CONVOY_SOURCE_DIR "/assets/scenes/Main_Menu.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  if (withText) return scene.dump();
  auto blank = [](auto& self, nlohmann::json& object) -> void {
    if (object.contains("components")) {
      for (auto& component : object["components"]) {
        if (component.value("type", "") == "Text") component["text"] = "";
      }
    }
    if (object.contains("children")) {
      for (auto& child : object["children"]) self(self, child);
    }
  };
  for (auto& object : scene["objects"]) blank(blank, object);
  return scene.dump();
}

Shot shoot(const std::string& name, bool withText, int width, int height, const std::string& prefs = "") {
  WindowRun run(name);
  run.write("assets/scenes/Main_Menu.json", menuScene(withText));
  Shot shot;
  shot.picture = run.path("menu.png");
  const std::string script = "pref ConsentAccepted 1\npref ConsentAnswer 1\n" + prefs + "frames 3\nscreenshot " + shot.picture.string() + "\n";
  engine::RuntimeOptions options = run.options("Main_Menu", script, width, height);
  engine::DesktopWindow window(options);
  engine::Runtime runtime(options, gameHooks());
  EXPECT_EQ(runtime.runWindowed(window), 0) << name;
  engine::Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
  engine::UiLayout layout = engine::UiLayout::compute(runtime.engine(), screen);
  for (const engine::UiNode& n : layout.nodes()) {
    if (!n.text) continue;
    engine::Vector2 a = n.toScreen.apply(n.rect.min()), b = n.toScreen.apply(n.rect.max());
    Box box{static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
            static_cast<int>(std::ceil(std::max(a.x, b.x))), static_cast<int>(std::ceil(std::max(a.y, b.y)))};
    box.x0 = std::clamp(box.x0, 0, width), box.x1 = std::clamp(box.x1, 0, width);
    box.y0 = std::clamp(box.y0, 0, height), box.y1 = std::clamp(box.y1, 0, height);
    shot.labels[n.object->path()] = box;
  }
  return shot;
}

/// The bands `by` pixels wide left and right of `b`, within a screen `width` wide.
std::pair<Box, Box> sides(Box b, int by, int width) {
  return {Box{std::max(b.x0 - by, 0), b.y0, b.x0, b.y1}, Box{b.x1, b.y0, std::min(b.x1 + by, width), b.y1}};
}

/// Columns of `box` where the picture with text differs from the one without: the width the
/// label's text takes, from its first inked column to its last (0 when nothing is drawn).
int inkedWidth(const Picture& text, const Picture& blank, const Box& box) {
  int first = -1, last = -1;
  for (int x = box.x0; x < box.x1; ++x) {
    for (int y = box.y0; y < box.y1; ++y) {
      windowtest::Pixel p = text.at(x, y), q = blank.at(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

}  // namespace

TEST(MenuLabels, EveryLabelIsDrawnWholeAtTheLayoutsScaleDownToTheSmallestWindow) {
  // The design screen first: what each label looks like when nothing is scaled.
  Shot designText = shoot("MenuLabels.design", true, 960, 640);
  Shot designBlank = shoot("MenuLabels.design-blank", false, 960, 640);
  Picture designWith(designText.picture), designWithout(designBlank.picture);
  ASSERT_TRUE(designWith.ok() && designWithout.ok());
  std::map<std::string, int> designWidths;
  for (const auto& [path, box] : designText.labels) {
    int w = inkedWidth(designWith, designWithout, box);
    if (w > 0) designWidths[path] = w;
  }
  ASSERT_TRUE(designWidths.contains("Canvas/MainMenu/RateUs/Label")) << "the menu changed: update this test";
  ASSERT_TRUE(designWidths.contains("Canvas/MainMenu/Exit/Label"));

  struct Case {
    int width, height;
    float scale;  // of the design screen; both keep its aspect
  };
  for (Case c : {Case{720, 480, 0.75f}, Case{480, 320, 0.5f}}) {
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    SCOPED_TRACE(size);
    Shot withText = shoot("MenuLabels." + size, true, c.width, c.height);
    Shot blank = shoot("MenuLabels." + size + "-blank", false, c.width, c.height);
    Picture with(withText.picture), without(blank.picture);
    ASSERT_TRUE(with.ok() && without.ok());
    for (const auto& [path, designWidth] : designWidths) {
      ASSERT_TRUE(withText.labels.contains(path)) << path;
      int w = inkedWidth(with, without, withText.labels[path]);
      // Glyphs of a smaller font round differently: a few pixels either way, never a lost word.
      float want = static_cast<float>(designWidth) * c.scale;
      EXPECT_NEAR(static_cast<float>(w), want, 3.0f + 0.08f * want) << path << " is " << designWidth << " px wide at 960x640";
    }
  }
}

TEST(MenuLabels, TheLargestTextSizeGrowsLabelsThatHaveRoomAndKeepsEveryOneInsideItsPlace) {
  Shot designText = shoot("MenuLabels.text-design", true, 960, 640);
  Shot blankShot = shoot("MenuLabels.text-blank", false, 960, 640);
  Shot largeText = shoot("MenuLabels.text-large", true, 960, 640, "pref Ui.TextSize float 1.4\n");
  Picture design(designText.picture), blank(blankShot.picture), large(largeText.picture);
  ASSERT_TRUE(design.ok() && blank.ok() && large.ok());
  int grown = 0, labels = 0;
  for (const auto& [path, box] : designText.labels) {
    int before = inkedWidth(design, blank, box);
    if (before == 0) continue;
    ++labels;
    int after = inkedWidth(large, blank, box);
    EXPECT_GE(after + 2, before) << path << " got smaller";
    // Beside its place the picture is the one with the design's text: nothing ran out of it.
    auto [left, right] = sides(box, 10, 960);
    EXPECT_EQ(inkedWidth(large, design, left), 0) << path << " runs out of its place on the left";
    EXPECT_EQ(inkedWidth(large, design, right), 0) << path << " runs out of its place on the right";
    if (static_cast<float>(after) >= 1.3f * static_cast<float>(before)) ++grown;
  }
  ASSERT_GT(labels, 5) << "the menu changed: update this test";
  EXPECT_GE(grown, labels / 2) << "most of the menu's labels have room to grow";
}
