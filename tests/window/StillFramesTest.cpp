// A frame is drawn only when it would look different from the one on show: what counts as a
// change (something seen moving, the interface changing) and what does not (nothing happening,
// creeping by far less than a pixel as in a paused game, moving out of the camera's sight).

#include <SDL.h>

#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/ui/Gui.h"

using namespace engine;
using windowtest::WindowRun;

namespace {

/// Moves its object by `step` along x every frame.
class Drift : public Component {
  CONVOY_COMPONENT(Drift)
  static void describe(TypeBuilder<Drift>& t) { t.field("step", &Drift::step); }
  float step = 0;
  void update() override { transform().setPosition(transform().position() + Vector3{step, 0, 0}); }
};

/// Draws a square one pixel further right every frame.
class Ticker : public Component {
  CONVOY_COMPONENT(Ticker)
  static void describe(TypeBuilder<Ticker>&) {}
  float x = 10;
  void onGui() override { engine().gui().drawRect({x += 1, 10, 20, 20}, {1, 1, 0, 1}); }
};

/// Hides the window in its `hide`th frame and shows it again in its `show`th, as a player
/// minimising it and bringing it back does.
class Hider : public Component {
  CONVOY_COMPONENT(Hider)
  static void describe(TypeBuilder<Hider>& t) { t.field("hide", &Hider::hide).field("show", &Hider::show); }
  int hide = 0, show = 0, frame = 0;
  void update() override {
    ++frame;
    if (frame == hide) SDL_HideWindow(SDL_GL_GetCurrentWindow());
    if (frame == show) SDL_ShowWindow(SDL_GL_GetCurrentWindow());
  }
};

/// A camera looking down on a box at the origin, a label, and `more` objects (JSON, leading comma).
std::string scene(const std::string& more) {
  return R"({"objects": [
    {"name": "Camera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Box", "components": [{"type": "MeshRenderer"}]},
    {"name": "Marker", "position": [3, 0, 0]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "UiRect", "sizeDelta": [300, 60]}, {"type": "Text", "text": "Still"}]}]})" +
         more + "]}";
}

/// Plays `script` in the window at a fixed frame time; the frames it drew.
uint64_t framesDrawn(const std::string& name, const std::string& more, const std::string& script) {
  WindowRun run("StillFrames." + name);
  run.write("assets/scenes/Still.json", scene(more));
  RuntimeOptions o = run.options("Still", script);
  DesktopWindow window(o);
  GameHooks hooks;
  hooks.registerTypes = [](TypeRegistry& r) {
    r.add<Drift>();
    r.add<Ticker>();
    r.add<Hider>();
  };
  Runtime runtime(o, std::move(hooks));
  EXPECT_EQ(runtime.runWindowed(window), 0) << name;
  return window.framesDrawn();
}

}  // namespace

TEST(StillFrames, OnlyAFrameThatLooksDifferentIsDrawn) {
  const uint64_t still = framesDrawn("still", "", "frames 60\n");
  EXPECT_GE(still, 1u);
  EXPECT_LE(still, 3u) << "a still scene is drawn once, not every frame";

  struct Case {
    std::string name, more, script;
    bool drawsEveryFrame;
  } cases[] = {
      {"moving", R"(, {"name": "Mover", "components": [{"type": "MeshRenderer"}, {"type": "Drift", "step": 0.05}]})",
       "frames 60\n", true},
      {"interface", R"(, {"name": "Gui", "components": [{"type": "Ticker"}]})", "frames 60\n", true},
      // As a paused game's things creep, at a time scale of 1e-5.
      {"creeping", R"(, {"name": "Mover", "components": [{"type": "MeshRenderer"}, {"type": "Drift", "step": 0.000001}]})",
       "frames 60\n", false},
      {"out-of-sight", R"(, {"name": "Mover", "position": [500, 0, 0], "components": [{"type": "MeshRenderer"}, {"type": "Drift", "step": 0.5}]})",
       "frames 60\n", false},
  };
  for (const Case& c : cases) {
    uint64_t drawn = framesDrawn(c.name, c.more, c.script);
    if (c.drawsEveryFrame) {
      EXPECT_GE(drawn, 59u) << c.name;
    } else {
      EXPECT_LE(drawn, still) << c.name;
    }
  }
}

TEST(StillFrames, AThingMovedOnceIsDrawnWhereItNowIs) {
  const uint64_t still = framesDrawn("still-again", "", "frames 60\n");
  const uint64_t moved = framesDrawn("moved", "", "frames 30\nteleport Box to Marker\nframes 30\n");
  EXPECT_GE(moved, still + 1) << "the move is shown";
  EXPECT_LE(moved, still + 2) << "and the scene is still again afterwards";
  // A screenshot draws the moved box only for itself: the move is still shown to the player.
  WindowRun shots("StillFrames.shot");
  const uint64_t pictured = framesDrawn(
      "pictured", "", "frames 30\nteleport Box to Marker\nscreenshot " + shots.path("shot.png").string() + "\nframes 30\n");
  EXPECT_GE(pictured, still + 1);
  EXPECT_LE(pictured, still + 2);
}

TEST(StillFrames, AHiddenWindowDrawsNothingAndDrawsAgainWhenShown) {
  // The interface changes every frame: only the 30 frames while hidden go undrawn.
  const uint64_t drawn = framesDrawn("hidden", R"(, {"name": "Gui", "components": [{"type": "Ticker"},
    {"type": "Hider", "hide": 20, "show": 50}]})", "frames 80\n");
  EXPECT_GE(drawn, 48u);
  EXPECT_LE(drawn, 52u);
}
