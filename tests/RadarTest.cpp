// The ship radar's geometry: rescaling, anchors, the world-to-radar map, what counts as in range
// and inside the disc, the blip size and the sweep.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "hud/RadarSystem.h"
#include "platform/ui/Gui.h"

using namespace engine;
using convoy::AlignmentOfRadar;
using convoy::RadarSystem;

namespace {

const AssetRef kBlip{"ui/radar/blip_target.png"};  // 18 x 18 pixels
const AssetRef kSweep{"ui/radar/sweep.png"};

// One row of the table: anchor is the expected top left corner of a square of the given size on a
// screen of width by height.
struct AnchorCase {
  AlignmentOfRadar alignment;
  float width, height, size;
  Vector2 anchor;
};
class RadarAnchor : public ::testing::TestWithParam<AnchorCase> {};

/// A radar at the world origin on a 960 x 640 screen, 200 pixels wide, one world unit a pixel.
struct RadarFixture : ::testing::Test {
  Engine engine{enginetest::testConfig()};
  GameObject& ship = engine.createObject("Ship");
  // Members are initialised in the order of declaration, so the engine and the ship must stay
  // above the radar, which is added to the ship.
  RadarSystem& radar = makeRadar();

  RadarSystem& makeRadar() {
    RadarSystem& r = ship.addComponent<RadarSystem>();
    r.Size = 200;
    r.Distance = 90;
    r.PositionAlignment = AlignmentOfRadar::LeftTop;
    r.EnemyTag = {"Target"};
    r.Navtexture = {kBlip};
    return r;
  }
  // The tag matches the radar's EnemyTag, which makes the object show up as a blip. Its height is
  // 0, so distances depend on x and z alone.
  GameObject& target(float x, float z) {
    GameObject& o = engine.createObject("T");
    o.setTag("Target");
    o.transform().setPosition({x, 0, z});
    return o;
  }
  // Counts in the command list of the latest frame; each match adds 1.
  std::size_t drawn(const AssetRef& texture) {
    std::size_t n = 0;
    for (const auto& c : engine.gui().commands()) n += c.kind == GuiCommand::Kind::Texture && c.texture == texture;
    return n;
  }
  // Points into the GUI's own list, so tests fetch it again after each frame. Null if the texture
  // was not drawn.
  const GuiCommand* first(const AssetRef& texture) {
    for (const auto& c : engine.gui().commands()) {
      if (c.kind == GuiCommand::Kind::Texture && c.texture == texture) return &c;
    }
    return nullptr;
  }
};

}  // namespace

TEST_P(RadarAnchor, PutsTheSquareAtItsAnchor) {
  const AnchorCase& c = GetParam();
  Vector2 a;
  ASSERT_TRUE(RadarSystem::anchorFor(c.alignment, c.width, c.height, c.size, a));
  EXPECT_FLOAT_EQ(a.x, c.anchor.x);
  EXPECT_FLOAT_EQ(a.y, c.anchor.y);
}

// Right and bottom anchors subtract the size: 1280 - 200 = 1080 and 720 - 200 = 520. In the
// middle, 1001 / 2 is cut to 500, and 500 - 50 gives 450 rather than 450.5.
INSTANTIATE_TEST_SUITE_P(Alignments, RadarAnchor, ::testing::Values(
    AnchorCase{AlignmentOfRadar::None, 1280, 720, 200, {0, 0}},
    AnchorCase{AlignmentOfRadar::LeftTop, 1280, 720, 200, {0, 0}},
    AnchorCase{AlignmentOfRadar::RightTop, 1280, 720, 200, {1080, 0}},
    AnchorCase{AlignmentOfRadar::LeftBot, 1280, 720, 200, {0, 520}},
    AnchorCase{AlignmentOfRadar::RightBot, 1280, 720, 200, {1080, 520}},
    AnchorCase{AlignmentOfRadar::MiddleTop, 1001, 640, 100, {450, 100}},  // y is the size, half width rounds down
    AnchorCase{AlignmentOfRadar::MiddleBot, 1001, 640, 100, {450, 540}}));

TEST(Radar, AnUnknownAlignmentLeavesThePositionAlone) {
  // A value that no alignment in the table would give, so a write to it would show.
  Vector2 a{7, 7};
  EXPECT_FALSE(RadarSystem::anchorFor(static_cast<AlignmentOfRadar>(9), 960, 640, 100, a));
  EXPECT_EQ(a.x, 7);
}

TEST(Radar, StartUpRescalesToTheScreen) {
  Engine engine{enginetest::testConfig()};
  // Twice the 960 x 640 design screen in both directions, so the size goes from 200 to 400 and the
  // offset from 10 to 20, while the scale drops from 2 to 1.
  engine.gui().setScreenSize(1920, 1280);
  RadarSystem& r = engine.createObject("Ship").addComponent<RadarSystem>();
  r.Size = 200;
  r.Scale = 2;
  r.PositionOffset = {10, 10};
  engine.frame(0.02f);
  EXPECT_FLOAT_EQ(r.Size, 400);
  EXPECT_FLOAT_EQ(r.Scale, 1);
  EXPECT_FLOAT_EQ(r.PositionOffset.x, 20);
  EXPECT_FLOAT_EQ(r.PositionOffset.y, 20);
  // Rescaling on every frame would make the size 800 here.
  engine.frame(0.02f);
  EXPECT_FLOAT_EQ(r.Size, 400) << "only once";
}

TEST_F(RadarFixture, LaysOutEveryFrameWithItsOffsetAndMendsABadScale) {
  radar.PositionAlignment = AlignmentOfRadar::RightBot;
  radar.PositionOffset = {-10, -20};
  engine.frame(0.02f);
  EXPECT_FLOAT_EQ(radar.inposition.x, 960 - 200 - 10);
  EXPECT_FLOAT_EQ(radar.inposition.y, 640 - 200 - 20);
  EXPECT_EQ(radar.Player.get(), &ship) << "an empty Player is the radar's own object";
  radar.Scale = -3;
  engine.frame(0.02f);
  EXPECT_FLOAT_EQ(radar.Scale, 1);
  // Zero has to be mended like a negative scale, since positions are divided by it, and this must
  // happen even while the radar is hidden.
  radar.Scale = 0;
  radar.Show = false;
  radar.PositionAlignment = AlignmentOfRadar::LeftTop;
  engine.frame(0.02f);
  EXPECT_FLOAT_EQ(radar.Scale, 1);
  EXPECT_FLOAT_EQ(radar.inposition.x, -10) << "hidden, the layout still runs";
  EXPECT_TRUE(engine.gui().commands().empty());
}

TEST_F(RadarFixture, MapsWorldXToTheRightAndWorldZUp) {
  // The first frame does the start-up work and fills in the empty Player; the scale is changed
  // only after that.
  engine.frame(0.02f);
  radar.Scale = 2;
  // Height is ignored: a point 50 above the player lands in the centre of the 200 pixel square.
  Vector2 c = radar.ConvertToNavPosition({0, 50, 0});
  EXPECT_FLOAT_EQ(c.x, 100);
  EXPECT_FLOAT_EQ(c.y, 100);
  Vector2 p = radar.ConvertToNavPosition({20, 0, 40});
  // At a scale of 2, 20 units east become 10 pixels right of 100. The 40 units along z become 20
  // pixels up, which is 80 because screen y grows downwards.
  EXPECT_FLOAT_EQ(p.x, 110);
  EXPECT_FLOAT_EQ(p.y, 80);
  // Without a player there is no centre to measure from, and the result is zero.
  radar.Player = nullptr;
  EXPECT_FLOAT_EQ(radar.ConvertToNavPosition({20, 0, 40}).x, 0);
}

TEST_F(RadarFixture, ATargetExactlyAtTheRangeIsDrawnOneBeyondIsNot) {
  radar.Distance = 50;
  target(0, 50);
  engine.frame(0.02f);
  EXPECT_EQ(drawn(kBlip), 1u);
  // The target stays at 50 and the range shrinks just below it, so the limit itself counts as
  // inside.
  radar.Distance = 49.99f;
  engine.frame(0.02f);
  EXPECT_EQ(drawn(kBlip), 0u);
}

TEST_F(RadarFixture, ABlipTouchingTheDiscEdgeIsNotDrawn) {
  // Disc radius 100, blip half width 9: r + 9 must stay below 100.
  radar.Distance = 500;
  // 91 + 9 is exactly 100 and is rejected, while 90.9 + 9 = 99.9 below is drawn. The large
  // Distance keeps the range check out of the way.
  GameObject& t = target(91, 0);
  engine.frame(0.02f);
  EXPECT_EQ(drawn(kBlip), 0u);
  t.transform().setPosition({90.9f, 0, 0});
  engine.frame(0.02f);
  EXPECT_EQ(drawn(kBlip), 1u);
  t.transform().setPosition({-66, 0, -66});  // inside the square's corner, but r + 9 = 102
  engine.frame(0.02f);
  EXPECT_EQ(drawn(kBlip), 0u) << "clipped to the disc, not to the square";
}

TEST_F(RadarFixture, BlipsAreScaledByTheIndicatorOverAScaleOfAtLeastOne) {
  target(10, 0);
  radar.ScaleIndicator = 2;
  radar.Scale = 0.5f;
  engine.frame(0.02f);
  const GuiCommand* half = first(kBlip);
  ASSERT_NE(half, nullptr);
  // 18 x 2 = 36: a scale below 1 counts as 1 for the blip size. The position still uses the real
  // scale, so the blip's centre is 10 / 0.5 = 20 pixels right of the middle, and half its width,
  // 18, is taken off for the left edge.
  EXPECT_FLOAT_EQ(half->rect.width, 36);
  EXPECT_FLOAT_EQ(half->rect.x, 100 + 10 / 0.5f - 18);
  radar.Scale = 1;
  engine.frame(0.02f);
  EXPECT_FLOAT_EQ(first(kBlip)->rect.width, 36) << "the same size as at a scale of 0.5";
  radar.Scale = 2;
  engine.frame(0.02f);
  EXPECT_FLOAT_EQ(first(kBlip)->rect.width, 18);
}

TEST_F(RadarFixture, TheSweepSpinsOnlyWithMapRotation) {
  radar.radarRotate = kSweep;
  ship.transform().setEulerAngles({0, 30, 0});
  engine.frame(0.02f);
  // The angle is static and so carries over from other radars and tests; only the change from here
  // on can be checked.
  int32_t before = RadarSystem::rotationAngle;
  engine.frame(0.02f);
  EXPECT_EQ(RadarSystem::rotationAngle, before);
  // North up: the overlays after the map turn with the heading (30 degrees clockwise).
  const GuiCommand* s = first(kSweep);
  ASSERT_NE(s, nullptr);
  // The corner starts at (-100, -100) from the centre. Turned by 30 degrees, its x becomes -86.6 +
  // 50 = -36.6, which puts it at about 63.4 on the screen.
  EXPECT_NEAR(s->corners[0].x, 100 + (-100 * std::cos(0.5236f) + 100 * std::sin(0.5236f)), 1e-2f);
  radar.MapRotation = true;
  // Each frame with map rotation on adds one degree, so two frames add 2.
  engine.frame(0.02f);
  engine.frame(0.02f);
  EXPECT_EQ(RadarSystem::rotationAngle, before + 2);
  // Heading up: the turn is cancelled before the sweep, which turns by the sweep angle only.
  const float a = static_cast<float>(RadarSystem::rotationAngle) * 3.14159265f / 180.0f;
  // Uses the same corner formula, but with the sweep angle alone. If the ship's 30 degrees were
  // still applied, the corner would be elsewhere.
  EXPECT_NEAR(first(kSweep)->corners[0].x, 100 + (-100 * std::cos(a) + 100 * std::sin(a)), 1e-2f);
}

TEST_F(RadarFixture, DrawsBackgroundThenBlipsThenCompassThenSweepInItsTint) {
  radar.NavBG = {"ui/radar/background.png"};
  radar.NavCompass = {"ui/radar/compass.png"};
  radar.radarRotate = kSweep;
  radar.ColorMult = {1, 0.5f, 0.5f, 0.8f};
  target(10, 10);
  engine.frame(0.02f);
  const auto& cmds = engine.gui().commands();
  // Must stop the test on failure, as the lines below index all four commands.
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].texture.path, "ui/radar/background.png");
  EXPECT_EQ(cmds[1].texture, kBlip);
  EXPECT_EQ(cmds[2].texture.path, "ui/radar/compass.png");
  EXPECT_FLOAT_EQ(cmds[2].rect.width, 96) << "the compass at its own size on the design screen";
  EXPECT_EQ(cmds[3].texture, kSweep);
  // The green part of ColorMult has to reach every layer, not just the sweep.
  for (const auto& c : cmds) EXPECT_FLOAT_EQ(c.tint.g, 0.5f);
}
