#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "platform/ui/Gui.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-3f;

void expectNear(Vector2 seen, Vector2 want) {
  EXPECT_NEAR(seen.x, want.x, kEps);
  EXPECT_NEAR(seen.y, want.y, kEps);
}

/// Draws a marker with whatever state the GUI is in, after changing the state for whoever comes next.
class Scribbler : public Component {
  CONVOY_COMPONENT(Scribbler)
  static void describe(TypeBuilder<Scribbler>&) {}
  void onGui() override {
    Gui& g = engine().gui();
    g.drawRect({10, 10, 20, 20}, {1, 1, 1, 1});
    g.setColor({1, 0, 0, 0.5f});
    g.rotateAroundPivot(45, {0, 0});
    g.beginGroup({100, 100, 50, 50});
  }
};

}  // namespace

TEST(Gui, RotationsAboutTheSamePivotCancelAndAPositiveAngleTurnsClockwise) {
  Gui gui("");
  Vector2 c{200, 100};
  gui.rotateAroundPivot(90, c);
  gui.drawRect({200, 50, 10, 10}, {1, 1, 1, 1});  // straight above the pivot
  // Clockwise on a y-down screen: above the pivot goes to its right.
  expectNear(gui.commands().back().corners[0], {250, 100});
  gui.rotateAroundPivot(-90, c);
  EXPECT_TRUE(gui.matrix().isIdentity() || std::abs(gui.matrix().a - 1) < kEps);
  gui.drawRect({200, 50, 10, 10}, {1, 1, 1, 1});
  expectNear(gui.commands().back().corners[0], {200, 50});
}

TEST(Gui, ANewTurnActsAfterTheCurrentTransform) {
  // Turning 90 about (0, 0) and then 90 about (100, 0): the second pivot is a screen point, so the
  // point (100, 0) first goes to (0, 100) and then turns about (100, 0) to (0, -100). (Turning
  // within the first turn's frame instead would leave it at (0, 100).)
  Gui gui("");
  gui.rotateAroundPivot(90, {0, 0});
  gui.rotateAroundPivot(90, {100, 0});
  gui.drawRect({100, 0, 1, 1}, {1, 1, 1, 1});
  expectNear(gui.commands().back().corners[0], {0, -100});
}

TEST(Gui, GroupsMoveTheOriginAndClipNestedAreas) {
  Gui gui("");
  gui.setScreenSize(800, 600);
  gui.beginGroup({100, 50, 300, 200});
  gui.beginGroup({250, 150, 200, 200});  // reaches past the outer group
  gui.drawTexture({10, 10, 20, 20}, AssetRef{"ui/blip.png"});
  const GuiCommand& cmd = gui.commands().back();
  expectNear(cmd.corners[0], {360, 210});
  EXPECT_EQ(cmd.clip, (Rect{350, 200, 50, 50}));
  gui.endGroup();
  gui.endGroup();
  EXPECT_EQ(gui.groupDepth(), 0);
  gui.drawRect({0, 0, 1, 1}, {1, 1, 1, 1});
  EXPECT_EQ(gui.commands().back().clip, (Rect{0, 0, 800, 600}));
}

TEST(Gui, ThePivotOfATurnInsideAGroupIsInGroupCoordinates) {
  Gui gui("");
  gui.beginGroup({100, 100, 400, 400});
  gui.rotateAroundPivot(180, {50, 50});  // the screen point (150, 150)
  gui.drawRect({50, 0, 1, 1}, {1, 1, 1, 1});
  expectNear(gui.commands().back().corners[0], {150, 200});
}

TEST(Gui, TintMultipliesRectanglesAndTexturesTakeTheirOwnTint) {
  Gui gui("");
  gui.setColor({0.5f, 1, 1, 0.5f});
  gui.drawRect({0, 0, 1, 1}, {1, 0.5f, 1, 1});
  EXPECT_EQ(gui.commands().back().tint, (Color{0.5f, 0.5f, 1, 0.5f}));
  gui.drawTexture({0, 0, 1, 1}, AssetRef{"a.png"});
  EXPECT_EQ(gui.commands().back().tint, (Color{0.5f, 1, 1, 0.5f}));
  gui.drawTexture({0, 0, 1, 1}, AssetRef{"a.png"}, {0, 0, 1, 1});
  EXPECT_EQ(gui.commands().back().tint, (Color{0, 0, 1, 1}));
  std::size_t before = gui.commands().size();
  gui.drawTexture({0, 0, 1, 1}, AssetRef{});
  EXPECT_EQ(gui.commands().size(), before) << "no texture, nothing drawn";
}

TEST(Gui, PushAndPopRotationRestoreTheTransform) {
  Gui gui("");
  gui.rotateAroundPivot(30, {5, 5});
  Affine2 before = gui.matrix();
  gui.pushRotation(60, {10, 10});
  EXPECT_NE(gui.matrix(), before);
  gui.popRotation();
  EXPECT_EQ(gui.matrix(), before);
}

TEST(Gui, EveryComponentStartsWithAFreshStateAndEachFrameWithNoCommands) {
  Engine engine(enginetest::testConfig());
  engine.createObject("A").addComponent<Scribbler>();
  engine.createObject("B").addComponent<Scribbler>();
  engine.frame(0.02f);
  const auto& cmds = engine.gui().commands();
  ASSERT_EQ(cmds.size(), 2u);
  for (const GuiCommand& c : cmds) {
    EXPECT_EQ(c.tint, (Color{1, 1, 1, 1}));
    expectNear(c.corners[0], {10, 10});
    EXPECT_EQ(c.clip, (Rect{0, 0, 960, 640}));
  }
  engine.frame(0.02f);
  EXPECT_EQ(engine.gui().commands().size(), 2u);
}

TEST(Gui, TextureSizeComesFromThePngHeader) {
  auto folder = testfiles::freshFolder();
  // A PNG signature and IHDR chunk: 37 x 12 pixels. Nothing past the header is needed.
  std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x25\0\0\0\x0c\x08\x06\0\0\0", 29);
  std::filesystem::create_directories(folder / "ui");
  testfiles::write(folder / "ui" / "blip.png", header);
  testfiles::write(folder / "ui" / "bad.png", "not a picture at all, really");
  enginetest::QuietLog quiet;
  Gui gui(folder);
  EXPECT_EQ(gui.textureSize(AssetRef{"ui/blip.png"}), (Vector2{37, 12}));
  EXPECT_EQ(gui.textureSize(AssetRef{"ui/bad.png"}), (Vector2{0, 0}));
  EXPECT_EQ(gui.textureSize(AssetRef{"ui/missing.png"}), (Vector2{0, 0}));
  EXPECT_TRUE(quiet.contains("ui/missing.png"));
}
