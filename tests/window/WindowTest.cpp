// The game in a real window (offscreen): what the player sees, checked pixel by pixel.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "WindowTestSupport.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/PngFile.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiPointer.h"

using namespace engine;
using windowtest::near;
using windowtest::Picture;
using windowtest::Pixel;
using windowtest::WindowRun;

namespace {

// Joins suite and test name, for example "Window.FogHidesWhatIsFarAway", so that each test gets a
// run of its own. GoogleTest gives a null test info outside a running test, so this may only be
// called from a test body or while a fixture is being built.
std::string testName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

// Binary mode keeps the bytes as they are on disk, which the picture comparisons rely on. A file
// that can't be opened gives an empty string, and two of those compare equal, so callers first
// assert that the run which writes the files succeeded.
std::string read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A scene: a camera at `position` turned by `rotation`, plus `more` objects (JSON, with a
/// leading comma).
std::string sceneWith(const std::string& camera, const std::string& more) {
  // `camera` lands straight after the name and its comma, inside the camera's own object, so it
  // must have neither a leading comma nor a closing brace. `more` follows that object's brace; it
  // may be empty when the camera is the whole scene.
  return R"({"objects": [{"name": "Camera", )" + camera + "}" + more + "]}";
}

/// Draws a red square turned 45 degrees about its centre, inside a group.
class GuiPainter : public Component {
  CONVOY_COMPONENT(GuiPainter)
  static void describe(TypeBuilder<GuiPainter>&) {}
  void onGui() override {
    Gui& g = engine().gui();
    g.beginGroup({50, 50, 800, 500});
    // The pivot is in the group's coordinates: (100, 100) inside a group at (50, 50) is (150, 150)
    // on screen. The turn has to be set before the rectangle is drawn, since it applies to what
    // follows it.
    g.rotateAroundPivot(45, {100, 100});
    // Local 50..150 becomes 100..200 on screen, centred on the pivot, so the turn leaves the
    // centre in place and only moves the corners.
    g.drawRect({50, 50, 100, 100}, {1, 0, 0, 1});
    g.endGroup();
  }
};

/// Stamps a picture in the top-right corner.
class Stamp : public Component {
  CONVOY_COMPONENT(Stamp)
  static void describe(TypeBuilder<Stamp>&) {}
  // Covers x 760..860 and y 40..140 in a 960 x 640 window, so (810, 90) is its centre. The picture
  // is not a standing asset: the test that uses this component writes it into its run's folder
  // first.
  void onGui() override { engine().gui().drawTexture({760, 40, 100, 100}, AssetRef{"ui/blue.png"}); }
};

/// Asked to, sets off an explosion where it stands, or stops the game's clock.
class Blast : public Component {
  CONVOY_COMPONENT(Blast)
  static void describe(TypeBuilder<Blast>& t) { t.op("Go", &Blast::go).op("Stop", &Blast::stop); }
  void go() { engine().effects().emit(EffectKind::Explosion, transform().position()); }
  void stop() { engine().time().setTimeScale(0.0f); }
};

/// Buzzes the device when asked.
class Buzzer : public Component {
  // The op is what lets a test's script reach the method, as "call Buzzer.Buzz".
  CONVOY_COMPONENT(Buzzer)
  static void describe(TypeBuilder<Buzzer>& t) { t.op("Buzz", &Buzzer::Buzz); }
  void Buzz() { engine().device().vibrate(); }
};

/// Asked to, in its next update (in the middle of a frame), takes the renderer off one object
/// and gives one to another.
class RendererSwap : public Component {
  CONVOY_COMPONENT(RendererSwap)
  static void describe(TypeBuilder<RendererSwap>& t) {
    t.field("from", &RendererSwap::from).field("to", &RendererSwap::to).op("Swap", &RendererSwap::Swap);
  }
  Ref<GameObject> from;
  Ref<GameObject> to;
  bool asked = false;
  // Only notes the request. The script's call comes between frames, while the test needs the
  // renderers to change during one, so the work waits for `update`.
  void Swap() { asked = true; }
  void update() override {
    if (!asked) return;
    // Cleared before the work, so one request makes one swap; a second pass would look for a
    // renderer that `from` no longer has.
    asked = false;
    // `from` must be set and still hold a MeshRenderer, as both are dereferenced unchecked.
    engine().destroy(*from->getComponent<MeshRenderer>());
    MeshRenderer& mr = to->addComponent<MeshRenderer>();
    // Replaces the whole material list with a single green one, the colour the test then looks for
    // where the `to` object stands.
    mr.materials = {Material{"", {0, 1, 0, 1}, {}, true}};
  }
};

/// Asked to, loads another scene (at the end of the frame, as the game's buttons do).
class SceneSwitch : public Component {
  CONVOY_COMPONENT(SceneSwitch)
  static void describe(TypeBuilder<SceneSwitch>& t) { t.field("scene", &SceneSwitch::scene).op("Go", &SceneSwitch::go); }
  std::string scene;
  void go() { engine().loadScene(scene); }
};

/// In its start (its scene's first frame) takes its object's renderer away, or moves the object
/// 4 m along x.
class StartChange : public Component {
  CONVOY_COMPONENT(StartChange)
  static void describe(TypeBuilder<StartChange>& t) { t.field("drop", &StartChange::drop); }
  // False unless the scene sets it, so an object that lists the component without "drop" is moved,
  // not stripped.
  bool drop = false;
  void start() override {
    if (drop) {
      engine().destroy(*gameObject().getComponent<MeshRenderer>());
    } else {
      // Added to the position the scene gave: the test's box goes from x = 4 to x = 8, which in
      // its picture is column 702 instead of 591.
      transform().setPosition(transform().position() + Vector3{4, 0, 0});
    }
  }
};

GameHooks testHooks() {
  GameHooks hooks;
  hooks.registerTypes = [](TypeRegistry& r) {
    r.add<RendererSwap>();
    r.add<SceneSwitch>();
    r.add<StartChange>();
    r.add<GuiPainter>();
    r.add<Buzzer>();
    r.add<Stamp>();
    r.add<Blast>();
  };
  return hooks;
}

// Turned 90 degrees about x, the camera looks straight down. Half of the 60 degree view covers 10
// x tan 30 = 5.77 m of ground in 320 pixels, so a metre at height 0 is about 55.4 pixels in a
// 640-pixel-high picture.
constexpr const char* kLookingDown = R"("position": [0, 10, 0], "rotation": [90, 0, 0],
  "components": [{"type": "Camera", "fieldOfView": 60}])";

}  // namespace

TEST(Window, TheDemoLooksTheSameEveryRunAndShowsItsSceneAndInterface) {
  WindowRun run(testName());
  run.useScene("Demo");
  // Both runs use this same script and so write the same a.png; the first picture must be renamed
  // before the second run or it would be overwritten and compared with itself.
  std::string script = "frames 5\nscreenshot " + run.path("a.png").string() + "\n";
  ASSERT_EQ(run.play("Demo", script), 0);
  std::filesystem::rename(run.path("a.png"), run.path("first.png"));
  ASSERT_EQ(run.play("Demo", script), 0);
  // Compares the files byte for byte, so a single differing pixel fails. Anything in the demo that
  // followed the real clock or an unseeded random number could break it.
  ASSERT_EQ(read(run.path("first.png")), read(run.path("a.png"))) << "two runs, two different frames";

  Picture p(run.path("a.png"));
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.width(), 960);
  ASSERT_EQ(p.height(), 640);
  // One point well inside each thing to be seen. The sky and grass are checked by which channel
  // leads, and by how much, rather than by an exact colour, so shading may vary a little.
  Pixel sky = p.at(900, 90), ground = p.at(40, 620), button = p.at(745, 560), panel = p.at(25, 180);
  EXPECT_GT(sky.b, sky.r + 40) << "blue sky above";
  EXPECT_GT(ground.g, ground.r + 10) << "green grass below";
  EXPECT_GT(ground.g, ground.b + 20);
  EXPECT_TRUE(near(button, {51, 102, 51})) << "the count button's own colour";
  Pixel besidePanel = p.at(400, 100);  // open sky
  // Doubling the panel's sum asks that it be less than half as bright as the sky beside it,
  // whatever the sky's exact shade.
  EXPECT_LT(2 * (panel.r + panel.g + panel.b), besidePanel.r + besidePanel.g + besidePanel.b) << "the dark panel";
  int white = 0;  // the title's letters, in white, across the top
  for (int y = 25; y < 65; ++y) {
    // Each comparison adds 0 or 1. The area is 400 x 40 = 16,000 pixels, so the 1,500 asked for
    // below is a little over 9 percent: enough for lettering, without fixing its exact shape.
    for (int x = 280; x < 680; ++x) white += p.at(x, y).r > 240 && p.at(x, y).g > 240 && p.at(x, y).b > 240;
  }
  EXPECT_GT(white, 1500);
}

TEST(Window, PicturesShowOnImagesInTheGuiAndOnMeshes) {
  WindowRun run(testName());
  std::filesystem::create_directories(run.path("assets/ui"));
  std::vector<uint8_t> blue;
  // Sixteen opaque RGBA pixels, matching the 4 x 4 size handed to the writer below.
  for (int i = 0; i < 16; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
  std::string error;
  ASSERT_TRUE(PngFile::write(run.path("assets/ui/blue.png"), 4, 4, blue, error)) << error;
  run.write("assets/scenes/Pictures.json", sceneWith(R"("components": [{"type": "Camera", "clearFlags": "SolidColor",
    "backgroundColor": [0, 0, 0]}])", R"(,
    {"name": "Crate", "position": [0, 0, 5], "scale": [1, 1, 1],
     "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 1, 1], "texture": "ui/blue.png", "unlit": true}]}]},
    {"name": "Stamp", "components": [{"type": "Stamp"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 40], "sizeDelta": [200, 100]},
        {"type": "Image", "sprite": "ui/blue.png", "fillAmount": 0.5}]}]})"));
  // One run covers three ways of drawing the same picture: an Image on a canvas, the
  // immediate-mode GUI and a mesh's texture. They stand apart on a black background, so a missing
  // one shows as black.
  ASSERT_EQ(run.play("Pictures", "frames 2\nscreenshot " + run.path("pictures.png").string() + "\n", 960, 640, testHooks()), 0);
  Picture p(run.path("pictures.png"));
  ASSERT_TRUE(p.ok());
  // The bar spans x 100..300, and a fill of 0.5 ends at x 200. The two points lie 50 pixels to
  // either side of that edge.
  EXPECT_TRUE(near(p.at(150, 90), {0, 0, 255})) << "the filled half of the bar";
  EXPECT_TRUE(near(p.at(250, 90), {0, 0, 0})) << "the empty half";
  EXPECT_TRUE(near(p.at(810, 90), {0, 0, 255})) << "the GUI's stamp";
  // The crate is straight ahead of a camera at the origin, so the picture's centre falls on its
  // front face. Being unlit, it keeps the picture's pure blue.
  EXPECT_TRUE(near(p.at(480, 320), {0, 0, 255})) << "the crate";
}

TEST(Window, TheInterfaceKeepsItsAnchorsInAWideWindowAndTakesClicksWhereItIsDrawn) {
  WindowRun run(testName());
  run.useScene("Demo");
  // 1600 x 900 scales the design screen by sqrt(1600/960 * 900/640) = 1.531: the count button
  // (200 x 64, 24 px in from the bottom-right corner) spans x 1257..1563 and y 765..863.
  std::string script = "frames 2\ntap 1410 814\nframes 1\nexpect value DemoCounter.clicks 1\nscreenshot " +
                       run.path("wide.png").string() + "\n";
  ASSERT_EQ(run.play("Demo", script, 1600, 900), 0);
  Picture p(run.path("wide.png"));
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.width(), 1600);
  EXPECT_TRUE(near(p.at(1270, 775), {51, 102, 51})) << "inside the button's corner";
  // This point tells the scales apart. Scaling by width alone, 1600 / 960 = 1.667, would start the
  // button at x 1600 - 40 - 333 = 1227 and put x 1245 inside it; with 1.531 it starts at 1257.
  EXPECT_FALSE(near(p.at(1245, 775), {51, 102, 51})) << "just left of the button";
  EXPECT_FALSE(near(p.at(1570, 775), {51, 102, 51})) << "just right of it";
}

TEST(Window, TheSkyShowsItsGradientAndASolidBackgroundReplacesIt) {
  const char* settings = R"(, {"name": "Look", "components": [{"type": "RenderSettings",
    "sky": {"top": [0, 0, 1], "horizon": [1, 1, 0], "bottom": [0, 1, 1]}}]})";
  struct Case {
    const char* camera;
    Pixel centre;
  } cases[] = {
      {R"("rotation": [-90, 0, 0], "components": [{"type": "Camera"}])", {0, 0, 255}},
      {R"("rotation": [0, 30, 0], "components": [{"type": "Camera"}])", {255, 255, 0}},
      {R"("rotation": [90, 0, 0], "components": [{"type": "Camera"}])", {0, 255, 255}},
      {R"("components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [1, 0, 1]}])", {255, 0, 255}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The number gives each case a run name of its own, so the cases don't share one run's scene
    // and picture.
    WindowRun run(testName() + std::to_string(n++));
    run.write("assets/scenes/Sky.json", sceneWith(c.camera, settings));
    ASSERT_EQ(run.play("Sky", "frames 2\nscreenshot " + run.path("sky.png").string() + "\n"), 0);
    Picture p(run.path("sky.png"));
    ASSERT_TRUE(p.ok());
    // The camera's JSON is the message, as it is the only thing that tells one case from another.
    EXPECT_TRUE(near(p.at(480, 320), c.centre)) << c.camera;
  }
}

TEST(Window, CloudsCoverTheSkyAsTheSkySaysAndDriftWithTheGameTime) {
  // Red clouds in a blue sky, seen 45 degrees up, and the ground's colour below the horizon.
  auto settings = [](const char* cover) {
    return std::string(R"(, {"name": "Look", "components": [{"type": "RenderSettings",
      "sky": {"top": [0, 0, 1], "horizon": [0, 0, 1], "bottom": [0, 1, 1], "cloudColor": [1, 0, 0], "clouds": )") +
           cover + "}}]}";
  };
  const char* up = R"("rotation": [-45, 0, 0], "components": [{"type": "Camera"}])";
  auto cloudy = [](const Picture& p) {
    int red = 0, all = 0;
    for (int y = 20; y < 640; y += 40) {
      for (int x = 20; x < 960; x += 40, ++all) red += p.at(x, y).r > p.at(x, y).b ? 1 : 0;
    }
    return static_cast<double>(red) / all;
  };
  WindowRun overcast(testName() + "Overcast");
  overcast.write("assets/scenes/Sky.json", sceneWith(up, settings("1")));
  ASSERT_EQ(overcast.play("Sky", "frames 2\nscreenshot " + overcast.path("a.png").string() + "\nwait 25\nscreenshot " +
                                     overcast.path("b.png").string() + "\n"),
            0);
  Picture a(overcast.path("a.png")), b(overcast.path("b.png"));
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_GT(cloudy(a), 0.9) << "a cover of 1 is overcast";
  int moved = 0;
  for (int y = 20; y < 640; y += 40) {
    for (int x = 20; x < 960; x += 40) moved += std::abs(a.at(x, y).r - b.at(x, y).r) > 30 ? 1 : 0;
  }
  EXPECT_GT(moved, 10) << "the clouds have drifted in 25 s";

  WindowRun fair(testName() + "Fair");
  fair.write("assets/scenes/Sky.json", sceneWith(up, settings("0.3")));
  ASSERT_EQ(fair.play("Sky", "frames 2\nscreenshot " + fair.path("c.png").string() + "\n"), 0);
  Picture c(fair.path("c.png"));
  ASSERT_TRUE(c.ok());
  EXPECT_LT(cloudy(c), 0.5) << "a fair sky is mostly sky";

  WindowRun down(testName() + "Down");
  down.write("assets/scenes/Sky.json", sceneWith(R"("rotation": [90, 0, 0], "components": [{"type": "Camera"}])",
                                                settings("1")));
  ASSERT_EQ(down.play("Sky", "frames 2\nscreenshot " + down.path("d.png").string() + "\n"), 0);
  Picture d(down.path("d.png"));
  ASSERT_TRUE(d.ok());
  EXPECT_TRUE(near(d.at(480, 320), {0, 255, 255})) << "no clouds under the horizon";
}

TEST(Window, AnExplosionBurnsBrightStandsStillWithTheClockAndLeavesNothing) {
  // A grey wall 20 m ahead; the blast goes off 12 m ahead, at the middle of the view.
  for (RenderQuality quality : {RenderQuality::Low, RenderQuality::Medium}) {
    WindowRun run(testName() + (quality == RenderQuality::Low ? "-low" : "-medium"));
    run.quality = quality;
    run.write("assets/scenes/Blast.json", sceneWith(R"("position": [0, 1, 0], "components": [{"type": "Camera"}])", R"(,
      {"name": "Look", "components": [{"type": "RenderSettings", "ambientMode": "Flat", "ambientLight": [1, 1, 1]}]},
      {"name": "Wall", "position": [0, 1, 20], "scale": [60, 40, 1], "components": [{"type": "MeshRenderer", "shape": "Box",
        "materials": [{"color": [0.3, 0.3, 0.3], "unlit": true}]}]},
      {"name": "Bomb", "position": [0, 1, 12], "components": [{"type": "Blast"}]})"));
    auto shot = [&](const char* name) { return "screenshot " + run.path(std::string(name) + ".png").string() + "\n"; };
    ASSERT_EQ(run.play("Blast", "frames 2\n" + shot("before") + "call Blast.Go\nframes 6\n" + shot("fire") +
                                    "call Blast.Stop\nframes 30\n" + shot("held"),
                       960, 640, testHooks()),
              0);
    Picture before(run.path("before.png")), fire(run.path("fire.png")), held(run.path("held.png"));
    ASSERT_TRUE(before.ok() && fire.ok() && held.ok());
    EXPECT_TRUE(near(before.at(480, 320), {77, 77, 77})) << "the wall";
    EXPECT_GT(fire.at(480, 320).r, 200) << "the fireball";
    int red = 0, blue = 0;
    for (int y = 220; y < 420; y += 10) {
      for (int x = 380; x < 580; x += 10) {
        red += fire.at(x, y).r;
        blue += fire.at(x, y).b;
      }
    }
    EXPECT_GT(red, blue + 400 * 40) << "fire is orange";
    for (int y = 120; y < 640; y += 40) {
      for (int x = 80; x < 960; x += 80) ASSERT_TRUE(near(fire.at(x, y), held.at(x, y))) << x << "," << y << ": moved on a stopped clock";
    }
  }
  // With the clock running, five seconds on nothing is left of it.
  WindowRun run(testName() + "-ends");
  run.quality = RenderQuality::Medium;
  run.write("assets/scenes/Blast.json", sceneWith(R"("position": [0, 1, 0], "components": [{"type": "Camera"}])", R"(,
    {"name": "Look", "components": [{"type": "RenderSettings", "ambientMode": "Flat", "ambientLight": [1, 1, 1]}]},
    {"name": "Wall", "position": [0, 1, 20], "scale": [60, 40, 1], "components": [{"type": "MeshRenderer", "shape": "Box",
      "materials": [{"color": [0.3, 0.3, 0.3], "unlit": true}]}]},
    {"name": "Bomb", "position": [0, 1, 12], "components": [{"type": "Blast"}]})"));
  ASSERT_EQ(run.play("Blast", "frames 2\ncall Blast.Go\nwait 5\nscreenshot " + run.path("after.png").string() + "\n", 960, 640,
                     testHooks()),
            0);
  Picture after(run.path("after.png"));
  ASSERT_TRUE(after.ok());
  for (int y = 40; y < 640; y += 40) {
    for (int x = 40; x < 960; x += 40) ASSERT_TRUE(near(after.at(x, y), {77, 77, 77})) << x << "," << y << ": smoke left hanging";
  }
}

TEST(Window, WaterReflectsTheSkyAtGrazingAnglesAndItsWavesMove) {
  // Green water under a sky that is yellow at the horizon, seen from 3 m up, looking 20 degrees down.
  WindowRun run(testName());
  run.write("assets/scenes/Water.json", sceneWith(R"("position": [0, 3, 0], "rotation": [20, 0, 0],
    "components": [{"type": "Camera"}])", R"(,
    {"name": "Look", "components": [{"type": "RenderSettings", "ambientMode": "Flat", "ambientLight": [1, 1, 1],
      "sky": {"top": [0, 0, 1], "horizon": [1, 1, 0], "bottom": [0, 0, 0]}}]},
    {"name": "Water", "scale": [400, 1, 400], "components": [{"type": "MeshRenderer", "shape": "Plane",
      "materials": [{"color": [0, 0.6, 0, 0.9], "water": true}]}]})"));
  ASSERT_EQ(run.play("Water", "frames 2\nscreenshot " + run.path("a.png").string() + "\nwait 0.5\nscreenshot " +
                                  run.path("b.png").string() + "\n"),
            0);
  Picture a(run.path("a.png")), b(run.path("b.png"));
  ASSERT_TRUE(a.ok() && b.ok());
  // Across the picture: its bottom row looks steeply down, the rows just under the horizon (at
  // y 125) flat along the water.
  auto redAt = [&](int y) {
    int sum = 0;
    for (int x = 100; x < 900; x += 50) sum += a.at(x, y).r;
    return sum / 16;
  };
  EXPECT_LT(redAt(620), 90) << "seen steeply, the water shows its own green";
  EXPECT_GT(redAt(160), redAt(620) + 60) << "seen flat, it shows the sky's yellow";
  EXPECT_GT(a.at(480, 600).g, a.at(480, 600).r + 60);
  int moved = 0;
  for (int y = 140; y < 640; y += 20) {
    for (int x = 20; x < 960; x += 40) {
      moved += std::abs(a.at(x, y).r - b.at(x, y).r) + std::abs(a.at(x, y).g - b.at(x, y).g) > 12 ? 1 : 0;
    }
  }
  EXPECT_GT(moved, 20) << "the waves have moved in half a second";
}

TEST(Window, SurfacesAreLitBySunAndAmbientLightUnlessUnlit) {
  WindowRun run(testName());
  // From 10 m up, a sun straight down: lit = colour x (ambient 0.2 + 1); unlit = its own colour.
  run.write("assets/scenes/Lit.json", sceneWith(kLookingDown, R"(,
    {"name": "Look", "components": [{"type": "RenderSettings", "ambientMode": "Flat", "ambientLight": [0.2, 0.2, 0.2]}]},
    {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "intensity": 1, "color": [1, 1, 1]}]},
    {"name": "Grey", "position": [-3, 0, 0], "scale": [2, 1, 2],
     "components": [{"type": "MeshRenderer", "shape": "Plane", "materials": [[0.5, 0.5, 0.5]]}]},
    {"name": "Sign", "position": [0, 0, 0], "scale": [2, 1, 2],
     "components": [{"type": "MeshRenderer", "shape": "Plane", "materials": [{"color": [0.2, 0.6, 0.9], "unlit": true}]}]},
    {"name": "Dark", "position": [3, 0, 0], "scale": [2, 1, 2], "rotation": [180, 0, 0],
     "components": [{"type": "MeshRenderer", "shape": "Box", "materials": [[0.5, 0.5, 0.5]]}]})"));
  ASSERT_EQ(run.play("Lit", "frames 2\nscreenshot " + run.path("lit.png").string() + "\n"), 0);
  Picture p(run.path("lit.png"));
  ASSERT_TRUE(p.ok());
  // 0.5 x 1.2 = 0.6, and 0.6 x 255 = 153. The plane stands 3 m left of the centre, about 166
  // pixels, which gives column 314.
  EXPECT_TRUE(near(p.at(314, 320), {153, 153, 153}));
  // The unlit colour times 255, untouched by the light: 51, 153 and 229.5, rounded to 230. Lit
  // like its neighbours, its blue would have been 0.9 x 1.2, over the top of the range.
  EXPECT_TRUE(near(p.at(480, 320), {51, 153, 230}));
  // Turned 180 degrees about x, the box shows what was its underside. It only gets the sun's share
  // if its normals turn with it; with the ambient part alone it would be 0.5 x 0.2 x 255, about
  // 26.
  EXPECT_TRUE(near(p.at(646, 320), {153, 153, 153})) << "a box's top is lit the same, turned over or not";
}

TEST(Window, ABoxsShadowFallsAwayFromTheSunAtHighQuality) {
  // From 10 m up, a 2 m tall box on a grey floor, the sun 45 degrees high: its shadow lies on the
  // floor from the box's foot to 2 m beyond, on the side the sun shines toward. On screen +z is up
  // and +x right; 1.5 m on the floor is 83 pixels.
  struct Case {
    const char* sunRotation;
    int dx, dy;  // toward the shadow, on screen
  } cases[] = {{"[45, 0, 0]", 0, -83}, {"[45, 90, 0]", 83, 0}, {"[45, 180, 0]", 0, 83}};
  for (RenderQuality quality : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    for (const Case& c : cases) {
      WindowRun run(testName());
      run.quality = quality;
      run.write("assets/scenes/Shadow.json", sceneWith(kLookingDown, std::string(R"(,
        {"name": "Look", "components": [{"type": "RenderSettings", "ambientMode": "Flat", "ambientLight": [0.2, 0.2, 0.2]}]},
        {"name": "Sun", "rotation": )") + c.sunRotation + R"(, "components": [{"type": "Light", "intensity": 1, "color": [1, 1, 1]}]},
        {"name": "Floor", "scale": [20, 1, 20], "components": [{"type": "MeshRenderer", "shape": "Plane", "materials": [[0.5, 0.5, 0.5]]}]},
        {"name": "Box", "position": [0, 1, 0], "scale": [1, 2, 1],
         "components": [{"type": "MeshRenderer", "shape": "Box", "materials": [[0.8, 0.2, 0.2]]}]})"));
      ASSERT_EQ(run.play("Shadow", "frames 20\nscreenshot " + run.path("shadow.png").string() + "\n"), 0);
      Picture p(run.path("shadow.png"));
      ASSERT_TRUE(p.ok());
      std::string where = std::string(renderQualityName(quality)) + ", sun " + c.sunRotation;
      Pixel shadowSide = p.at(480 + c.dx, 320 + c.dy), sunSide = p.at(480 - c.dx, 320 - c.dy);
      Pixel aside = p.at(480 + c.dy, 320 + c.dx);  // as far off to one side: in the sun
      EXPECT_TRUE(near(sunSide, aside)) << where;
      if (quality != RenderQuality::High) {
        EXPECT_TRUE(near(shadowSide, sunSide)) << where << ": only high casts shadows";
      } else {
        EXPECT_TRUE(near(shadowSide, {26, 26, 26})) << where << ": only the ambient light in the shadow";
        EXPECT_GT(sunSide.r, 60) << where;
      }
    }
  }
}

// A floor with grass on it, from 10 m up in a flat light: the low quality draws the plain colour
// alone; medium and high lay the grass over it, varied from pixel to pixel but the same colour
// on the whole (the surface is scaled by its own average).
TEST(Window, ASurfaceShowsItsDetailAboveTheLowQualityAndKeepsItsColourOnTheWhole) {
  for (RenderQuality quality : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
    WindowRun run(testName());
    run.quality = quality;
    run.write("assets/scenes/Surface.json", sceneWith(kLookingDown, R"(,
      {"name": "Look", "components": [{"type": "RenderSettings", "ambientMode": "Flat", "ambientLight": [1, 1, 1]}]},
      {"name": "Floor", "scale": [12, 1, 12], "components": [{"type": "MeshRenderer", "shape": "Plane",
       "materials": [{"color": [0.4, 0.5, 0.3], "surface": "textures/grass.png", "surfaceSize": [12, 12]}]}]})"));
    ASSERT_EQ(run.play("Surface", "frames 2\nscreenshot " + run.path("surface.png").string() + "\n"), 0);
    Picture p(run.path("surface.png"));
    ASSERT_TRUE(p.ok());
    double sum[3] = {0, 0, 0}, spread = 0;
    int n = 0;
    for (int y = 220; y < 420; y += 4) {
      for (int x = 380; x < 580; x += 4) {
        Pixel px = p.at(x, y);
        sum[0] += px.r, sum[1] += px.g, sum[2] += px.b;
        spread += std::abs(px.g - 128);
        ++n;
      }
    }
    std::string where(renderQualityName(quality));
    EXPECT_NEAR(sum[0] / n, 102, 8) << where;
    EXPECT_NEAR(sum[1] / n, 128, 8) << where;
    EXPECT_NEAR(sum[2] / n, 77, 8) << where;
    if (quality == RenderQuality::Low) {
      EXPECT_LT(spread / n, 1.5) << "low draws the plain colour";
    } else {
      EXPECT_GT(spread / n, 6.0) << where << " shows the grass's detail";
    }
  }
}

// The first start (no quality kept, none asked for) times a few test frames, keeps the quality
// it picks and says so once; the next start keeps it without measuring; the settings panel's
// button changes it, and the window follows at once.
TEST(Window, TheFirstStartChoosesAQualityByTestFramesAndTheSettingsPanelChangesIt) {
  WindowRun run(testName());
  run.quality.reset();
  run.write("assets/scenes/Menu.json", sceneWith(kLookingDown, R"(,
    {"name": "Panel", "components": [{"type": "WindowSettingsPanel", "fullScreenLabel": "Panel/A", "pauseLabel": "Panel/B",
      "qualityLabel": "Panel/C"}],
     "children": [{"name": "A", "components": [{"type": "Text"}]}, {"name": "B", "components": [{"type": "Text"}]},
                  {"name": "C", "components": [{"type": "Text"}]}]})"));
  auto log = [&] {
    std::ifstream in(run.path("data/convoy.log"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  ASSERT_EQ(run.play("Menu", "frames 2\n"), 0);
  std::string first = log();
  EXPECT_EQ(count(first, "first start: a test frame took"), 1u) << first;
  std::size_t at = first.find("the picture's quality is ");
  ASSERT_NE(at, std::string::npos);
  std::string chosen = first.substr(at + 25, first.find(' ', at + 25) - at - 25);
  ASSERT_TRUE(parseRenderQuality(chosen)) << chosen;

  ASSERT_EQ(run.play("Menu", "frames 2\nexpect text Panel/C \"PICTURE: " +
                                 std::string(chosen == "low" ? "LOW" : chosen == "medium" ? "MEDIUM" : "HIGH") +
                                 "\"\ncall WindowSettingsPanel.NextQuality\nframes 2\n"),
            0);
  std::string second = log();
  EXPECT_EQ(count(second, "first start: a test frame took"), 1u) << "measured once only";
  std::string next = chosen == "low" ? "medium" : chosen == "medium" ? "high" : "low";
  EXPECT_EQ(count(second, "the picture's quality is now " + next), 1u) << second;
}

TEST(Window, FogHidesWhatIsFarAway) {
  WindowRun run(testName());
  run.write("assets/scenes/Fog.json", sceneWith(R"("components": [{"type": "Camera"}])", R"(,
    {"name": "Look", "components": [{"type": "RenderSettings", "fog": true, "fogColor": [0, 1, 0],
      "fogStartDistance": 10, "fogEndDistance": 50}]},
    {"name": "Far", "position": [0, 0, 80], "scale": [40, 40, 1],
     "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 0, 0], "unlit": true}]}]},
    {"name": "Near", "position": [6, 0, 8], "scale": [2, 2, 1],
     "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 0, 0], "unlit": true}]}]})"));
  ASSERT_EQ(run.play("Fog", "frames 2\nscreenshot " + run.path("fog.png").string() + "\n"), 0);
  Picture p(run.path("fog.png"));
  ASSERT_TRUE(p.ok());
  // The far box's front is at 79.5 m, past the fog's end at 50, so none of its red may be left,
  // although it is unlit.
  EXPECT_TRUE(near(p.at(480, 320), {0, 255, 0})) << "beyond the fog's end only fog";
  // At this column the ray meets the box's left side. With 554 pixels for x / z = 1, 360 pixels is
  // 0.65, so x = 5 is reached at z = 7.7, which is still inside the 10 m where fog starts.
  EXPECT_TRUE(near(p.at(480 + 360, 320), {255, 0, 0})) << "nearer than its start no fog";
}

TEST(Window, LayeredGroundShowsItsTopLayerAndATieGoesToTheLaterOne) {
  // Looking down from 30 m: a grass plane, a road across it, a line on the road, a strip of paint
  // at the road's own height crossing it (later in the scene, so it wins the tie), all wide enough
  // to be batched as ground, and a box standing on the road.
  WindowRun run(testName());
  // Each piece starts with a comma, so pieces can be strung together and handed to `sceneWith` as
  // they are. The order of the calls is the order in the scene, which decides the tie between road
  // and paint.
  auto plane = [](const char* name, const char* position, const char* scale, const char* colour) {
    return std::string(R"(, {"name": ")") + name + R"(", "position": )" + position + R"(, "scale": )" + scale +
           R"(, "components": [{"type": "MeshRenderer", "shape": "Plane", "materials": [{"color": )" + colour +
           R"(, "unlit": true}]}]})";
  };
  // Grass, road and line are only 5 and 4 cm apart, seen from 30 m, so the layers are easily
  // confused if they are drawn in the wrong order or with too little depth precision.
  std::string ground = plane("Grass", "[0, 0, 0]", "[200, 1, 200]", "[0, 1, 0]") +
                       plane("Road", "[0, 0.05, 0]", "[200, 1, 6]", "[0.5, 0.5, 0.5]") +
                       plane("Line", "[0, 0.09, 0]", "[200, 1, 1]", "[1, 1, 1]") +
                       plane("Paint", "[8, 0.05, 0]", "[4, 1, 200]", "[0, 0, 1]") +
                       R"(, {"name": "Box", "position": [-12, 1, 0], "scale": [2, 2, 2],
                            "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 0, 0], "unlit": true}]}]})";
  run.write("assets/scenes/Ground.json", sceneWith(R"("position": [0, 30, 0], "rotation": [90, 0, 0],
    "components": [{"type": "Camera", "fieldOfView": 60}])", ground));
  // Long enough for the planes to settle into their batches, so the picture shows the batched
  // ground and not planes drawn one by one.
  ASSERT_EQ(run.play("Ground", "frames 30\nscreenshot " + run.path("ground.png").string() + "\n"), 0);
  Picture p(run.path("ground.png"));
  ASSERT_TRUE(p.ok());
  // Half the picture's height over the half-width of ground it shows: 320 / (30 x 0.577) = 18.5
  // pixels a metre. It holds at height 0; the few centimetres of the layers don't matter, but
  // anything tall appears larger.
  const float perMetre = 320.0f / (30.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  auto at = [&](float x, float z) {
    // World z grows up the picture while rows grow down, hence the minus. For example (-6, 8)
    // becomes column 480 - 110.9 = 369 and row 320 - 147.8 = 172.
    return p.at(static_cast<int>(480 + x * perMetre), static_cast<int>(320 - z * perMetre));
  };
  struct Case {
    float x, z;
    Pixel colour;
    const char* what;
  } cases[] = {
      {-6, 8, {0, 255, 0}, "grass"},        {-6, -8, {0, 255, 0}, "grass on the other side"},
      {-6, 2, {128, 128, 128}, "road"},     {-6, 0, {255, 255, 255}, "line on the road"},
      {8, 2, {0, 0, 255}, "paint on road"}, {8, 8, {0, 0, 255}, "paint on grass"},
      {-12, 0, {255, 0, 0}, "box on road"},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(at(c.x, c.z), c.colour)) << c.what;
}

TEST(Window, TheGroundUnderAYardThatMovesAwayShowsAgainAtOnce) {
  // The grass under a batched yard is left out of the ground's batch; when the yard moves, the
  // grass where it lay is drawn again from the next frame, and the yard hides it where it now is.
  WindowRun run(testName());
  // The black background makes a hole visible: where the grass had been left out and not put back,
  // the picture would be black and match neither expected colour.
  run.write("assets/scenes/Yard.json", sceneWith(R"("position": [0, 20, 0], "rotation": [90, 0, 0],
    "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}])", R"(,
    {"name": "Grass", "scale": [200, 1, 200],
     "components": [{"type": "MeshRenderer", "shape": "Plane", "materials": [{"color": [0, 1, 0], "unlit": true}]}]},
    {"name": "Yard", "position": [-8, 0.03, 0], "scale": [12, 1, 12],
     "components": [{"type": "MeshRenderer", "shape": "Plane", "materials": [{"color": [0.5, 0.5, 0.5], "unlit": true}]}]},
    {"name": "Marker", "position": [8, 0.03, 0]})"));
  // Three moments: settled, exactly one frame after the move, and settled again in the new place.
  // The single frame is what tests "at once"; more frames there would let a late rebuild pass.
  std::string script = "frames 30\nscreenshot " + run.path("before.png").string() + "\nteleport Yard to Marker\nframes 1\nscreenshot " +
                       run.path("after.png").string() + "\nframes 30\nscreenshot " + run.path("settled.png").string() + "\n";
  ASSERT_EQ(run.play("Yard", script), 0);
  Picture before(run.path("before.png")), after(run.path("after.png")), settled(run.path("settled.png"));
  ASSERT_TRUE(before.ok() && after.ok() && settled.ok());
  // About 27.7 pixels a metre from 20 m up. Half the picture's width is then 17.3 m, so both
  // places, which reach out to 14 m, are wholly in view.
  const float perMetre = 320.0f / (20.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  auto at = [&](const Picture& p, float x, float z) {
    return p.at(static_cast<int>(480 + x * perMetre), static_cast<int>(320 - z * perMetre));
  };
  const Pixel grass{0, 255, 0}, yard{128, 128, 128};
  for (const Picture* p : {&before, &after, &settled}) {
    // Told by which picture is pointed at: only the first one has the yard in its old place.
    const bool moved = p != &before;
    SCOPED_TRACE(moved ? (p == &after ? "the frame after the move" : "settled again") : "before the move");
    // Nine points on each place, up to 5 m from its centre on a yard reaching 6 m, so that ground
    // restored or hidden only in part is caught too.
    for (float dx : {-5.0f, 0.0f, 5.0f}) {
      for (float dz : {-5.0f, 0.0f, 5.0f}) {
        EXPECT_TRUE(near(at(*p, -8 + dx, dz), moved ? grass : yard)) << "where the yard lay, " << dx << ", " << dz;
        EXPECT_TRUE(near(at(*p, 8 + dx, dz), moved ? yard : grass)) << "where it went, " << dx << ", " << dz;
      }
    }
    // The yard covers x -14..-2 before and 2..14 after, so the middle is grass in all three
    // pictures.
    EXPECT_TRUE(near(at(*p, 0, 0), grass)) << "between the two";
  }
}

TEST(Window, AnObjectThatMovesAfterSettlingIsDrawnWhereItNowIs) {
  WindowRun run(testName());
  run.write("assets/scenes/Move.json", sceneWith(R"("position": [0, 20, 0], "rotation": [90, 0, 0],
    "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}])", R"(,
    {"name": "Box", "position": [-4, 0, 0], "scale": [2, 2, 2],
     "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 0, 0], "unlit": true}]}]},
    {"name": "Marker", "position": [4, 0, 0]})"));
  // 30 frames: long settled into its static batch.
  std::string script = "frames 30\nscreenshot " + run.path("before.png").string() +
                       "\nteleport Box to Marker\nframes 1\nscreenshot " + run.path("after.png").string() + "\n";
  ASSERT_EQ(run.play("Move", script), 0);
  Picture before(run.path("before.png")), after(run.path("after.png"));
  ASSERT_TRUE(before.ok() && after.ok());
  // 4 m at 27.7 pixels a metre is 111 pixels, giving columns 369 and 591. Each box's top is a
  // metre nearer and about 58 pixels wide, so the points lie well inside it.
  EXPECT_TRUE(near(before.at(369, 320), {255, 0, 0}));
  EXPECT_TRUE(near(before.at(591, 320), {0, 0, 0}));
  EXPECT_TRUE(near(after.at(369, 320), {0, 0, 0})) << "nothing left behind in the batch";
  EXPECT_TRUE(near(after.at(591, 320), {255, 0, 0}));
}

TEST(Window, ARendererAddedOrRemovedInTheMiddleOfAFrameIsDrawnOrDroppedFromTheNext) {
  WindowRun run(testName());
  run.write("assets/scenes/Swap.json", sceneWith(R"("position": [0, 20, 0], "rotation": [90, 0, 0],
    "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}])", R"(,
    {"name": "Old", "position": [-4, 0, 0], "scale": [2, 2, 2],
     "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 0, 0], "unlit": true}]}]},
    {"name": "Still", "position": [0, 0, 0], "scale": [2, 2, 2],
     "components": [{"type": "MeshRenderer", "materials": [{"color": [0, 0, 1], "unlit": true}]}]},
    {"name": "New", "position": [4, 0, 0], "scale": [2, 2, 2]},
    {"name": "Swapper", "components": [{"type": "RendererSwap", "from": "Old", "to": "New"}]})"));
  // 30 frames: the boxes long settled into their static batch; then one frame with the swap in
  // its update, and the picture of the frame after it.
  std::string script = "frames 30\nscreenshot " + run.path("before.png").string() +
                       "\ncall RendererSwap.Swap\nframes 2\nscreenshot " + run.path("after.png").string() + "\n";
  ASSERT_EQ(run.play("Swap", script, 960, 640, testHooks()), 0);
  Picture before(run.path("before.png")), after(run.path("after.png"));
  ASSERT_TRUE(before.ok() && after.ok());
  EXPECT_TRUE(near(before.at(369, 320), {255, 0, 0}));
  EXPECT_TRUE(near(before.at(591, 320), {0, 0, 0}));
  EXPECT_TRUE(near(after.at(369, 320), {0, 0, 0})) << "the removed renderer is dropped";
  EXPECT_TRUE(near(after.at(591, 320), {0, 255, 0})) << "the added one is drawn";
  // This box had settled together with the removed one, so it shows that dropping one renderer
  // doesn't take its neighbours along.
  EXPECT_TRUE(near(after.at(480, 320), {0, 0, 255})) << "the one that stayed is still drawn";
}

TEST(Window, ASceneLoadedAtAFramesEndIsReadiedBehindItAndDrawnAsItStandsFromItsFirstFrame) {
  WindowRun run(testName());
  run.write("assets/scenes/From.json", sceneWith(R"("components": [{"type": "Camera", "clearFlags": "SolidColor",
    "backgroundColor": [0, 0, 0]}])", R"(, {"name": "Switch", "components": [{"type": "SceneSwitch", "scene": "To"}]})"));
  run.write("assets/scenes/To.json", sceneWith(R"("position": [0, 20, 0], "rotation": [90, 0, 0],
    "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}])", R"(,
    {"name": "Stays", "position": [-4, 0, 0], "scale": [2, 2, 2],
     "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 0, 0], "unlit": true}]}]},
    {"name": "Goes", "position": [0, 0, 0], "scale": [2, 2, 2],
     "components": [{"type": "MeshRenderer", "materials": [{"color": [0, 0, 1], "unlit": true}]},
                    {"type": "StartChange", "drop": true}]},
    {"name": "Moves", "position": [4, 0, 0], "scale": [2, 2, 2],
     "components": [{"type": "MeshRenderer", "materials": [{"color": [0, 1, 0, 0.5], "unlit": true}]},
                    {"type": "StartChange"}]})"));
  // The load comes at the end of the first frame, and the new scene is readied behind it; the
  // first picture is drawn before the new scene's first frame, the second after it, when its
  // starts have taken one renderer away and moved another.
  std::string script = "call SceneSwitch.Go\nframes 1\nscreenshot " + run.path("loaded.png").string() +
                       "\nframes 1\nscreenshot " + run.path("first.png").string() + "\n";
  ASSERT_EQ(run.play("From", script, 960, 640, testHooks()), 0);
  Picture loaded(run.path("loaded.png")), first(run.path("first.png"));
  ASSERT_TRUE(loaded.ok() && first.ok());
  struct Case {
    const Picture* picture;
    int x;
    Pixel colour;
    const char* what;
  };
  // All boxes stand at z = 0, so one row, 320, is enough. Columns 369, 480, 591 and 702 are x =
  // -4, 0, 4 and 8 at 27.7 pixels a metre. The old place of the moved box is checked as well as
  // the new one.
  const Case cases[] = {
      {&loaded, 369, {255, 0, 0}, "loaded: the box that stays"},
      {&loaded, 480, {0, 0, 255}, "loaded: the box its start takes away"},
      {&loaded, 591, {0, 128, 0}, "loaded: the see-through box where it starts"},
      {&first, 369, {255, 0, 0}, "first frame: the box that stays"},
      {&first, 480, {0, 0, 0}, "first frame: the renderer taken away is dropped"},
      {&first, 591, {0, 0, 0}, "first frame: nothing left where the moved box was"},
      {&first, 702, {0, 128, 0}, "first frame: the moved box where it went"},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(c.picture->at(c.x, 320), c.colour)) << c.what;
}

TEST(Window, ACrowdedTownBehindAWallIsLeftOutButWhatShowsOfItIsDrawnAtOnce) {
  // A town of 6,144 touching green blocks (far more triangles than the renderer tests hidden
  // cells for), a low red wall in front of it, and a tall blue pillar among the blocks that
  // rises over the wall. From behind the wall only the pillar shows; the blocks' cells are hidden
  // and only their boxes are tested. Then the camera jumps up over the wall and the very next
  // picture must show the blocks.
  WindowRun run(testName());
  std::string town;
  // 96 x 64 blocks. Centres lie at half metres and the boxes are a metre wide, so neighbours touch
  // and fill x -48..48 and z 0..64, with their tops at height 1.
  for (int x = -48; x < 48; ++x) {
    for (int z = 0; z < 64; ++z) {
      town += R"(, {"name": "Block", "position": [)" + std::to_string(x + 0.5) + ", 0.5, " + std::to_string(z + 0.5) +
              R"(], "components": [{"type": "MeshRenderer", "materials": [{"color": [0, 1, 0], "unlit": true}]}]})";
    }
  }
  // The wall is 3 m high and 40 m wide, 10 m from the eye at height 2. It reaches 63 degrees to
  // each side, while the view reaches only about 41, so no block can be seen past its ends.
  town += R"(, {"name": "Pillar", "position": [0, 10, 30], "scale": [2, 20, 2],
                "components": [{"type": "MeshRenderer", "materials": [{"color": [0, 0, 1], "unlit": true}]}]},
              {"name": "Wall", "position": [0, 1.5, -10], "scale": [40, 3, 1],
               "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 0, 0], "unlit": true}]}]},
              {"name": "Above", "position": [0, 40, -20], "rotation": [45, 0, 0]})";
  run.write("assets/scenes/Town.json", sceneWith(R"("position": [0, 2, -20],
    "components": [{"type": "Camera", "fieldOfView": 60, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}])",
                                                 town));
  // 30 frames: everything batched and the hidden cells known; the jump is pictured before any
  // other frame is drawn.
  std::string script = "frames 30\nscreenshot " + run.path("behind.png").string() +
                       "\nteleport Camera to Above\nscreenshot " + run.path("above.png").string() + "\n";
  ASSERT_EQ(run.play("Town", script), 0);
  Picture behind(run.path("behind.png")), above(run.path("above.png"));
  ASSERT_TRUE(behind.ok() && above.ok());
  // Behind: the wall rises 5.7 degrees above the eye, the pillar 19.8 degrees, 50 m away.
  auto rowAt = [](float degreesUp) {
    // Turns an angle above the eye into a row, where 30 degrees is the top edge. For 12 degrees:
    // 0.2126 / 0.5774 x 320 = 118 rows above the middle, so row 202.
    return static_cast<int>(320 - std::tan(degreesUp * 3.14159265f / 180.0f) / std::tan(30.0f * 3.14159265f / 180.0f) * 320);
  };
  EXPECT_TRUE(near(behind.at(480, rowAt(-3)), {255, 0, 0})) << "the wall";
  EXPECT_TRUE(near(behind.at(480, rowAt(12)), {0, 0, 255})) << "the pillar over the wall";
  // The pillar is 2 m wide at about 49 m, so only some 11 pixels to each side of the centre; 40
  // pixels to the right is clear of it.
  EXPECT_TRUE(near(behind.at(520, rowAt(12)), {0, 0, 0})) << "nothing beside it";
  EXPECT_TRUE(near(behind.at(480, rowAt(22)), {0, 0, 0})) << "nothing over it";
  // Above, looking 45 degrees down: the blocks' tops from 4 m to 40 m beyond the wall.
  struct Spot {
    int x, y;
    // Rows map to distance along the ground. Row 450 looks about 58 degrees down and meets the
    // blocks' tops near z = 4; row 330 meets them near z = 18. Row 200, in the middle column,
    // meets the pillar's front before it can reach the blocks behind.
    Pixel colour;
  } spots[] = {{480, 330, {0, 255, 0}}, {480, 450, {0, 255, 0}}, {400, 160, {0, 255, 0}},
               {200, 330, {0, 255, 0}}, {480, 200, {0, 0, 255}}};
  for (const Spot& s : spots) EXPECT_TRUE(near(above.at(s.x, s.y), s.colour)) << "above, at " << s.x << ", " << s.y;
}

TEST(Window, ABlockThatMovesWhileItsCrowdedPatchIsBakedCellByCellIsDrawnWhereItNowIs) {
  // 1,600 touching green blocks fill one patch, too many for one frame to bake: its cells are
  // baked over two frames, the red block's among the first. The red block moves out of the patch
  // before, while and after that, and the pictures after show it where it went and the hole where
  // it was (not a copy left behind by a bake begun before it moved).
  WindowRun run(testName());
  std::string town;
  for (int x = 0; x < 40; ++x) {
    for (int z = 0; z < 40; ++z) {
      bool mover = x == 5 && z == 20;
      town += R"(, {"name": ")" + std::string(mover ? "Mover" : "Block") + R"(", "position": [)" + std::to_string(x + 0.5) +
              ", 0.5, " + std::to_string(z + 0.5) + R"(], "components": [{"type": "MeshRenderer", "materials": [{"color": )" +
              (mover ? "[1, 0, 0]" : "[0, 1, 0]") + R"(, "unlit": true}]}]})";
    }
  }
  town += R"(, {"name": "Marker", "position": [44.5, 0.5, 20.5]})";
  run.write("assets/scenes/Patch.json", sceneWith(R"("position": [20.5, 40, 20.5], "rotation": [90, 0, 0],
    "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0]}])",
                                                  town));
  // From 39 m up, a metre is about 14 pixels: the red block is 15 m left of the middle, the
  // marker 24 m right of it.
  for (int frames : {8, 9, 10, 11, 20}) {
    SCOPED_TRACE(frames);
    std::string script = "frames " + std::to_string(frames) + "\nscreenshot " + run.path("before.png").string() +
                         "\nteleport Mover to Marker\nframes 3\nscreenshot " + run.path("after.png").string() + "\n";
    ASSERT_EQ(run.play("Patch", script), 0);
    Picture before(run.path("before.png")), after(run.path("after.png"));
    ASSERT_TRUE(before.ok() && after.ok());
    EXPECT_TRUE(near(before.at(267, 320), {255, 0, 0})) << "the red block among the others";
    EXPECT_TRUE(near(before.at(257, 300), {0, 255, 0})) << "the blocks around it";
    EXPECT_TRUE(near(before.at(821, 320), {0, 0, 0})) << "nothing at the marker yet";
    EXPECT_TRUE(near(after.at(267, 320), {0, 0, 0})) << "the hole where it was";
    EXPECT_TRUE(near(after.at(257, 300), {0, 255, 0})) << "the blocks around the hole";
    EXPECT_TRUE(near(after.at(821, 320), {255, 0, 0})) << "the block where it went";
  }
}

TEST(Window, TheImmediateModeGuiTurnsAboutItsPivotInsideItsGroup) {
  WindowRun run(testName());
  run.write("assets/scenes/Gui.json", sceneWith(R"("components": [{"type": "Camera", "clearFlags": "SolidColor",
    "backgroundColor": [0, 0, 0]}])", R"(, {"name": "Painter", "components": [{"type": "GuiPainter"}]})"));
  ASSERT_EQ(run.play("Gui", "frames 2\nscreenshot " + run.path("gui.png").string() + "\n", 960, 640, testHooks()), 0);
  Picture p(run.path("gui.png"));
  ASSERT_TRUE(p.ok());
  // The square (100..200 on screen) turned 45 degrees about (150, 150) is a diamond.
  EXPECT_TRUE(near(p.at(150, 150), {255, 0, 0}));
  // Half the diagonal of a 100-pixel square is 70.7, so the top corner reaches y 79.3. The
  // unturned square would start at y 100 and leave this point black.
  EXPECT_TRUE(near(p.at(150, 85), {255, 0, 0})) << "its top corner reaches above the square";
  // 45 pixels off the centre both ways adds up to 90, more than the diamond's 70.7, so the point
  // lies outside it although the unturned square would cover it.
  EXPECT_TRUE(near(p.at(105, 105), {0, 0, 0})) << "the square's own corner is empty";
}

TEST(Window, AVibrationShakesTheCameraForAMoment) {
  WindowRun run(testName());
  run.write("assets/scenes/Buzz.json", sceneWith(R"("position": [0, 2, -6], "components": [{"type": "Camera"}])", R"(,
    {"name": "Box", "components": [{"type": "MeshRenderer", "materials": [[0.8, 0.3, 0.1]]}]},
    {"name": "Buzzer", "components": [{"type": "Buzzer"}]})"));
  std::string script = "frames 20\nscreenshot " + run.path("still.png").string() +
                       "\ncall Buzzer.Buzz\nexpect log \"device: vibrate\"\nframes 2\nscreenshot " +
                       run.path("shaken.png").string() + "\nframes 60\nscreenshot " + run.path("calm.png").string() + "\n";
  ASSERT_EQ(run.play("Buzz", script, 960, 640, testHooks()), 0);
  EXPECT_NE(read(run.path("still.png")), read(run.path("shaken.png")));
  // Byte for byte the same as before, so the camera has to come back exactly to its place; a small
  // offset left over from the shake would show here.
  EXPECT_EQ(read(run.path("still.png")), read(run.path("calm.png")));
}

namespace {

/// An open window on an engine, for tests that push window events themselves.
struct OpenWindow : ::testing::Test {
  WindowRun run{testName()};
  RuntimeOptions options = run.options("Empty", "");
  DesktopWindow window{options};
  Runtime runtime{options, {}};
  UiPointer pointer{runtime.engine()};

  // A fatal failure here makes GoogleTest skip the test body, so the tests may rely on an open
  // window. TearDown is still called in that case.
  void SetUp() override { ASSERT_TRUE(window.open(runtime.engine(), pointer)); }
  // Closes while the engine and the pointer given to `open` still exist, as the members are
  // destroyed only afterwards.
  void TearDown() override { window.close(); }
  static void push(const SDL_Event& e) {
    // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so a local copy
    // serves and may go out of scope at once.
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
  }
};

}  // namespace

TEST_F(OpenWindow, EscapeAndTheMouseBackButtonAreTheBackKey) {
  Input& input = runtime.engine().input();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_X1;
  push(e);
  ASSERT_TRUE(window.pollEvents());
  EXPECT_TRUE(input.backKeyDown());
  // Ends the frame's key presses, so that the later check for the back key can only be answered by
  // Escape and not by this mouse button.
  input.endFrame();
  // Only the type is changed; the button set above stays in the event.
  e.type = SDL_MOUSEBUTTONUP;
  push(e);
  window.pollEvents();
  // `key` asks whether the key is held, unlike `backKeyDown`, so the mouse button's release must
  // also let go of the Escape it stood for.
  EXPECT_FALSE(input.key(Key::Escape));

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  push(k);
  window.pollEvents();
  EXPECT_TRUE(input.backKeyDown());
}

TEST_F(OpenWindow, TheGameIsQuietWhileTheWindowIsInTheBackground) {
  AudioBackend* audio = runtime.engine().audio();
  ASSERT_NE(audio, nullptr) << "the window brings its sound device";
  uint32_t music = audio->play("audio/music_menu.ogg", 1, 1, true);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  window.pollEvents();
  // The voice was started through the engine's audio interface and is looked up in the window's
  // mixer, so this also shows that both are the same device.
  EXPECT_TRUE(window.audio()->paused(music));
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(e);
  window.pollEvents();
  EXPECT_FALSE(window.audio()->paused(music));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(window.pollEvents()) << "closing the window ends the run";
}

TEST_F(OpenWindow, TheSplashVideoWaitsWhileTheWindowIsInTheBackground) {
  // Away for half a second before the video starts: it still shows every picture, and with its
  // sound held meanwhile, and takes that much longer.
  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(away);
  // The video call below blocks this thread until it ends, so the return to the foreground has to
  // come from elsewhere. SDL runs the callback on its own timer thread, and SDL_PushEvent may be
  // called from there.
  SDL_TimerID back = SDL_AddTimer(
      500,
      [](Uint32, void*) -> Uint32 {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&e);
        // Zero makes the timer fire only once.
        return 0;
      },
      nullptr);
  // SDL returns 0 when it can't set the timer. Going on without it would leave the window in the
  // background with nothing to bring it back.
  ASSERT_NE(back, 0);
  Log::startCapture();
  // A steady clock, so a change of the system's time during the video can't spoil the measurement.
  auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(runtime.engine().device().playFullScreenVideo("video/ZAV.mp4"), VideoResult::Finished);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  // 5 + 0.5 = 5.5 seconds are expected. The tenth below that allows for the timer having started
  // shortly before the clock.
  EXPECT_GE(seconds, 5.4) << "the half second away is added to the video's five";
  std::vector<std::string> lines = Log::stopCapture();
  auto logged = [&](const std::string& start) {
    // `rfind` from position 0 can only match at the start, so this is a prefix test, and whatever
    // a line adds after the text doesn't matter.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(logged("window: in the background, sound held"));
  // 150 pictures in five seconds is 30 a second. The full count shows that the wait didn't make
  // the player skip pictures to catch up.
  EXPECT_TRUE(logged("video: ZAV.mp4 played, 150 pictures"));
}

TEST_F(OpenWindow, ASoundTrackPlaysFromMemoryUntilStopped) {
  MixerAudio* audio = window.audio();
  ASSERT_NE(audio, nullptr);
  // One second of sound at the device's own rate, with a sample for each channel: at 44,100 Hz in
  // stereo that would be 88,200 values. The length keeps the voice from ending by itself before
  // the check that it plays.
  std::vector<int16_t> second(static_cast<std::size_t>(audio->frequency() * audio->channels()), 1000);
  uint32_t voice = audio->playSamples(second, 1.0f);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(audio->playing(voice));
  audio->stop(voice);
  EXPECT_FALSE(audio->playing(voice));
  // Zero is the answer when no voice was started, which is why the voice above is checked against
  // it before use.
  EXPECT_EQ(audio->playSamples({}, 1.0f), 0u) << "nothing to play";
}

TEST(Window, SoundIsHeardOnlyWhileSomeAudioListenerIsEnabled) {
  WindowRun run(testName());
  run.write("assets/scenes/Ears.json", sceneWith(R"("components": [{"type": "Camera"}, {"type": "AudioListener"}])", ""));
  // Builds its own window instead of using the fixture, as it needs a scene with a listener. The
  // order is the fixture's: options, window, runtime, pointer, then open.
  RuntimeOptions o = run.options("Ears", "");
  DesktopWindow window(o);
  Runtime runtime(o, {});
  UiPointer pointer(runtime.engine());
  ASSERT_TRUE(window.open(runtime.engine(), pointer));
  ASSERT_TRUE(runtime.engine().loadSceneNow("Ears"));
  runtime.engine().frame(0.02f);
  // The mute state is read after a frame and a present, here and again below; changing the
  // listener alone is not taken to be enough.
  window.present();
  EXPECT_FALSE(window.audio()->muted());
  // "Camera" is the name `sceneWith` gives the camera's object, and the listener sits on it.
  // Disabling the component leaves it in place, so this tests whether it is enabled, not whether
  // it exists.
  runtime.engine().find("Camera")->getComponent<AudioListener>()->setEnabled(false);  // a pause
  runtime.engine().frame(0.02f);
  window.present();
  EXPECT_TRUE(window.audio()->muted());
  window.close();
}

TEST_F(OpenWindow, TheSplashVideoPlaysToItsEndOrUntilAKeyAndAMissingOneFails) {
  Device& device = runtime.engine().device();
  EXPECT_EQ(device.platform(), RuntimePlatform::Desktop);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_SPACE;
  // The key is already waiting when the video starts, so the call returns early instead of playing
  // for five seconds.
  push(k);
  EXPECT_EQ(device.playFullScreenVideo("video/ZAV.mp4"), VideoResult::Cancelled);
  // The video must use up the key event. If it reached the game's input as well, the press that
  // skips the splash would also act on whatever comes next.
  EXPECT_FALSE(runtime.engine().input().keyDown(Key::Space)) << "the key that skipped it is not also game input";
  EXPECT_EQ(device.playFullScreenVideo("video/missing.mp4"), VideoResult::Failed);
  // Played again after a skip and a failure, so neither may leave anything behind that stops a
  // later video. This call takes the video's full length in real time.
  EXPECT_EQ(device.playFullScreenVideo("video/ZAV.mp4"), VideoResult::Finished);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // Closing the window gives the same result as a skip, so the caller can't tell them apart by it;
  // the engine's quit request, checked next, carries the difference.
  EXPECT_EQ(device.playFullScreenVideo("video/ZAV.mp4"), VideoResult::Cancelled);
  EXPECT_TRUE(runtime.engine().quitRequested()) << "closing the window during the video quits";
}
