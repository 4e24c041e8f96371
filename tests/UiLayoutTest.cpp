/*
 * Builds small UI scenes in an engine and checks where elements land on the screen and which of
 * them receives a touch, a drag or a key. Layout tests compute a UiLayout for a given screen and
 * compare the resulting rectangles, while input tests call UiPointer directly with finger numbers
 * and positions. Buttons report through scene event bindings into one shared Probe counter, whose
 * sum tells presses, releases and clicks apart. Pointer events reach the counter during the call
 * itself, but keys and the press guard's delay need engine frames to take effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PressGuard.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiRect.h"

using namespace engine;
using enginetest::Probe;

namespace {

/// Follows the pointer like a touch joystick: records what it was told.
class Stick : public Component, public PointerHandler {
  CONVOY_COMPONENT(Stick)
  static void describe(TypeBuilder<Stick>&) {}
  std::vector<std::string> seen;
  // Overwritten by every event, the release included, so a test must read it before the next event
  // arrives.
  Vector2 lastFromPivot;
  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onDrag(const PointerEvent& e) override { note("drag", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }
  void note(const char* what, const PointerEvent& e) {
    seen.push_back(what);
    lastFromPivot = e.fromPivot;
  }
};

// One canvas and one counter per test. The pointer is constructed from the engine, so the engine
// must stay declared before it: members are initialised in that order.
struct UiFixture : ::testing::Test {
  Engine engine{enginetest::testConfig()};
  UiPointer pointer{engine};
  GameObject* canvas = nullptr;
  Probe* counter = nullptr;

  void SetUp() override {
    engine.types().add<Probe>();
    counter = &engine.createObject("Counter").addComponent<Probe>();
    canvas = &engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
  }
  /// An element placed by its top-left corner inside the canvas, in design pixels.
  GameObject& element(const std::string& name, Rect r, GameObject* parent = nullptr) {
    GameObject& o = (parent ? *parent : *canvas).createChild(name);
    auto& ui = o.addComponent<UiRect>();
    // With both anchors on the same corner the parent adds nothing to the size, so sizeDelta is
    // the whole size and anchoredPosition is the corner itself.
    ui.anchorMin = ui.anchorMax = {0, 0};
    ui.pivot = {0, 0};
    ui.anchoredPosition = r.min();
    ui.sizeDelta = r.size();
    return o;
  }
  // Gives the object a picture and a button whose three events add different weights to the
  // counter: the click its own small number, the press 1000, the release 100000. A sum of 101001
  // therefore reads as one release, one press and one click worth 1. Click values must stay well
  // below 1000 for the sums to remain readable.
  Button& button(GameObject& o, int32_t clickAdds) {
    o.addComponent<Image>();
    auto& b = o.addComponent<Button>();
    auto bind = [&](SceneEvent& e, int32_t n) {
      EventBinding binding;
      // The target is the counter's object; the component and its operation are looked up by name,
      // so these texts must match Probe.
      binding.target = &counter->gameObject();
      binding.component = "Probe";
      binding.operation = "Add";
      binding.argument = n;
      e.bindings.push_back(binding);
    };
    bind(b.onClick, clickAdds);
    bind(b.onPress, 1000);
    bind(b.onRelease, 100000);
    return b;
  }
  // A press and release by finger 0 at the same place, with no frame run in between.
  void tap(Vector2 at) {
    pointer.down(0, at);
    pointer.up(0, at);
  }
};

}  // namespace

TEST(CanvasScale, FollowsTheGeometricMeanOfWidthAndHeightScales) {
  Canvas c;
  struct Case {
    Vector2 screen;
    float scale;
  } cases[] = {{{960, 640}, 1.0f}, {{1920, 1280}, 2.0f}, {{480, 320}, 0.5f},
               {{1600, 900}, std::sqrt(1600.0f / 960.0f * 900.0f / 640.0f)}, {{0, 640}, 1.0f}};
  for (const Case& k : cases) EXPECT_NEAR(c.scaleFor(k.screen), k.scale, 1e-4f) << k.screen.x << "x" << k.screen.y;
  // At 0 only the width counts (1920 / 960 = 2), at 1 only the height (640 / 640 = 1).
  c.matchWidthOrHeight = 0;
  EXPECT_NEAR(c.scaleFor({1920, 640}), 2.0f, 1e-4f);
  c.matchWidthOrHeight = 1;
  EXPECT_NEAR(c.scaleFor({1920, 640}), 1.0f, 1e-4f);
}

// The size is the anchors' span of the parent plus sizeDelta, and the pivot point of that size is
// put at the anchor plus the position. For the top bar the width is 1000 - 40 = 960 and the left
// edge 500 - 0.5 * 960 = 20. For the bottom-right corner the left edge is 1000 - 10 - 100 = 890; y
// grows downwards.
TEST(UiRectPlacement, AnchorsPivotAndSizeDelta) {
  Rect parent{0, 0, 1000, 500};
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect want;
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225, 100, 50}},     // centred
      {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {890, 430, 100, 50}},                  // bottom-right corner
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-40, 60}, {20, 5, 960, 60}},                      // a top bar
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 980, 480}},                 // stretched, inset
  };
  for (const Case& k : cases) {
    UiRect r;
    r.anchorMin = k.anchorMin, r.anchorMax = k.anchorMax, r.pivot = k.pivot;
    r.anchoredPosition = k.position, r.sizeDelta = k.sizeDelta;
    EXPECT_EQ(r.placeIn(parent), k.want);
  }
}

TEST_F(UiFixture, ElementsScaleWithTheScreenAndChildrenWithoutRectFillTheirParent) {
  GameObject& b = element("Button", {100, 50, 200, 80});
  GameObject& label = b.createChild("Label");
  label.addComponent<Text>();
  for (Vector2 screen : {Vector2{960, 640}, Vector2{1920, 1280}}) {
    UiLayout layout = UiLayout::compute(engine, screen);
    // Both screens keep the design's 3:2 shape, so the width ratio alone is the canvas scale.
    float s = screen.x / 960;
    for (const GameObject* o : {&b, &label}) {
      int i = layout.find(o);
      // Stops the test here, because the next line uses the result as an index.
      ASSERT_GE(i, 0);
      const UiNode& n = layout.nodes()[i];
      // A node's rectangle is in its own frame, so it must go through toScreen before it can be
      // compared with screen pixels.
      EXPECT_EQ(n.toScreen.bounds(n.rect), (Rect{100 * s, 50 * s, 200 * s, 80 * s})) << o->name();
    }
  }
}

TEST_F(UiFixture, AClickReachesTheTopmostButtonAndAPanelInFrontSwallowsIt) {
  button(element("Low", {100, 100, 200, 100}), 1);
  GameObject& cover = element("Cover", {200, 50, 300, 300});
  cover.addComponent<Image>();
  GameObject& caption = element("Caption", {0, 0, 960, 640});
  caption.addComponent<Text>().text = "text never blocks";
  button(element("High", {400, 120, 80, 40}), 10);

  tap({150, 150});  // only the low button is there (the caption lets it through)
  tap({250, 150});  // the panel covers the low button here
  tap({420, 130});  // the high button sits on the panel
  // Clicks of 1 and 10 plus two presses and releases: the tap on the panel adds nothing at all,
  // not even a press to the button beneath.
  EXPECT_EQ(counter->count, 1 + 10 + 2 * (1000 + 100000));
}

TEST_F(UiFixture, PressAndReleaseReportHeldControlsAndReleasingElsewhereIsNoClick) {
  Button& gas = button(element("Gas", {700, 500, 100, 100}), 1);
  GameObject& icon = gas.gameObject().createChild("Icon");
  icon.addComponent<Image>();  // a child picture: the press still belongs to the button

  pointer.down(0, {750, 550});
  EXPECT_TRUE(gas.pressed());
  EXPECT_EQ(counter->count, 1000);
  pointer.up(0, {100, 100});  // dragged off before letting go
  EXPECT_FALSE(gas.pressed());
  // The release still reaches the button that was pressed, wherever the finger is by then; only
  // the click needs the finger to be over it.
  EXPECT_EQ(counter->count, 1000 + 100000);

  counter->count = 0;
  pointer.down(0, {750, 550});
  pointer.down(1, {710, 510});  // a second finger on the control already held
  pointer.up(1, {710, 510});
  EXPECT_TRUE(gas.pressed());
  pointer.up(0, {750, 550});
  EXPECT_EQ(counter->count, 1000 + 100000 + 1) << "one hold and one click, from the first finger";
}

TEST_F(UiFixture, LockedInactiveAndDisabledButtonsTakeNoClick) {
  Button& locked = button(element("Locked", {0, 0, 100, 100}), 1);
  locked.interactable = false;
  Button& hidden = button(element("Hidden", {200, 0, 100, 100}), 1);
  hidden.gameObject().setActive(false);
  Button& off = button(element("Off", {400, 0, 100, 100}), 1);
  off.setEnabled(false);
  for (float x : {50.0f, 250.0f, 450.0f}) tap({x, 50});
  // Zero rules out presses and releases as well as clicks.
  EXPECT_EQ(counter->count, 0);
  EXPECT_FALSE(locked.pressed());
}

TEST_F(UiFixture, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
  // 200 x 40 about its centre (300, 220), turned a quarter: it now stands 40 wide and 200 high.
  GameObject& turned = element("Turned", {200, 200, 200, 40});
  // Moves the pivot to the centre and the position with it (200 + 100, 200 + 20), so the rectangle
  // stays put and the rotation turns about its middle.
  turned.getComponent<UiRect>()->pivot = {0.5f, 0.5f};
  turned.getComponent<UiRect>()->anchoredPosition = {300, 220};
  turned.transform().setLocalEulerAngles({0, 0, 90});
  button(turned, 1);
  tap({300, 130});  // above the centre: inside only when turned
  tap({380, 220});  // right of the centre: inside only when not turned
  EXPECT_EQ(counter->count, 1 + 1000 + 100000) << "only the first tap lands";

  counter->count = 0;
  GameObject& shrunk = element("Shrunk", {600, 400, 100, 100});
  // A zero scale leaves no area to hit and no inverse to map a tap back through. The tap below
  // goes to the middle of the full-size rectangle, which would be a hit if the scale were ignored.
  shrunk.transform().setLocalScale({0, 0, 1});  // an animation's first frame
  button(shrunk, 1);
  tap({650, 450});
  EXPECT_EQ(counter->count, 0);
}

TEST_F(UiFixture, SlidersFollowTheDragAlongTheirTrack) {
  GameObject& o = element("Volume", {100, 300, 400, 40});
  auto& s = o.addComponent<Slider>();
  s.minValue = 0;
  s.maxValue = 10;
  // Pointer positions are screen pixels, hence the factor 2 on each design coordinate below.
  pointer.setScreenSize({1920, 1280});  // everything twice as big
  pointer.down(0, {2 * 200, 2 * 320});
  // The track runs from 100 to 500 in design pixels: (200 - 100) / 400 of the range 0 to 10 is
  // 2.5.
  EXPECT_NEAR(s.value, 2.5f, 1e-4f);
  pointer.move(0, {2 * 600, 2 * 320});  // past the end
  EXPECT_NEAR(s.value, 10.0f, 1e-4f);
  pointer.move(0, {2 * 150, 2 * 900});  // far below, still dragging
  EXPECT_NEAR(s.value, 1.25f, 1e-4f);
  pointer.up(0, {2 * 150, 2 * 900});
  pointer.move(0, {2 * 400, 2 * 320});  // no longer held
  EXPECT_NEAR(s.value, 1.25f, 1e-4f);
  s.wholeNumbers = true;
  pointer.down(0, {2 * 265, 2 * 320});
  // (265 - 100) / 400 * 10 is 4.125, rounded to the whole number 4.
  EXPECT_EQ(s.value, 4.0f);
}

TEST_F(UiFixture, PointerHandlersGetTheWholeDragInTheirOwnFrame) {
  GameObject& pad = element("Pad", {0, 440, 200, 200});
  pad.getComponent<UiRect>()->pivot = {0.5f, 0.5f};
  pad.getComponent<UiRect>()->anchoredPosition = {100, 540};
  Stick& stick = pad.addComponent<Stick>();
  pointer.down(3, {100, 540});
  pointer.move(3, {160, 500});
  // Measured from the pivot at (100, 540): 160 - 100 and 500 - 540, so upwards is negative.
  EXPECT_EQ(stick.lastFromPivot, (Vector2{60, -40}));
  pointer.move(2, {0, 0});  // another finger that holds nothing
  pointer.up(3, {160, 500});
  EXPECT_EQ(stick.seen, (std::vector<std::string>{"down", "drag", "up"}));
  pointer.down(3, {100, 540});
  // Cancelling must send the held handler its release, or a stick would stay deflected with no
  // finger on it.
  pointer.cancelAll();
  EXPECT_EQ(stick.seen.back(), "up");
  EXPECT_FALSE(pointer.holding(3));
}

TEST_F(UiFixture, CanvasesDrawBySortOrderAndTheHigherOneTakesTheClick) {
  GameObject& front = engine.createObject("Front");
  front.addComponent<Canvas>().sortOrder = 5;
  button(element("OnFront", {0, 0, 100, 100}, &front), 7);
  button(element("OnBack", {0, 0, 100, 100}), 1);
  // Front comes first in the scene but sorts above the other canvas.
  UiLayout layout = UiLayout::compute(engine, {960, 640});
  // Nodes are kept in drawing order, so the larger index is the one in front.
  EXPECT_GT(layout.find(&front), layout.find(canvas));
  tap({50, 50});
  EXPECT_EQ(counter->count, 7 + 1000 + 100000);
}

TEST_F(UiFixture, KeysHoldAButtonOnlyWhereAFingerCouldReachIt) {
  Button& go = button(element("Go", {700, 400, 110, 140}), 1);
  go.keys = "up";
  GameObject& panel = element("Panel", {0, 0, 960, 640});
  panel.addComponent<Image>();
  // Keys are looked at once a frame, so each change of key or panel needs a frame before its
  // effect can be checked.
  auto frame = [&] { engine.frame(1.0f / 60.0f); };

  engine.input().pressKey(Key::Up);
  frame();
  EXPECT_FALSE(go.keyHeld()) << "the panel over it takes the key";
  EXPECT_EQ(counter->count, 0);

  // The key has been down all along: uncovering the button is enough for it to take hold, without
  // a new key press.
  panel.setActive(false);
  frame();
  EXPECT_TRUE(go.keyHeld());
  EXPECT_EQ(counter->count, 1000) << "pressed";

  panel.setActive(true);
  frame();
  EXPECT_FALSE(go.keyHeld()) << "a panel coming up lets the held button go";
  EXPECT_EQ(counter->count, 1000 + 100000) << "released, never clicked";
  engine.input().releaseKey(Key::Up);
  frame();
  // The button was let go when the panel came up, so the real key release must not report a second
  // time.
  EXPECT_EQ(counter->count, 1000 + 100000);
}

TEST_F(UiFixture, APanelThatHasJustComeUpTakesNoPressForAMoment) {
  // The fight's fire button under an end panel that comes up while the player is still clicking.
  Button& fire = button(element("Fire", {700, 500, 200, 100}), 1);
  GameObject& panel = element("Panel", {0, 0, 960, 640});
  panel.addComponent<Image>();
  panel.addComponent<PressGuard>().seconds = 0.5f;
  panel.setActive(false);
  // Lies exactly over the fire button, so each tap below would hit one or the other if the guard
  // let it through.
  Button& restart = button(element("Restart", {700, 500, 200, 100}, &panel), 10);
  engine.frame(0.02f);

  pointer.down(0, {800, 550});  // held on the fire button as the panel shows
  panel.setActive(true);
  engine.time().setTimeScale(0);  // a panel of a paused game counts real time
  engine.frame(0.1f);
  pointer.up(0, {800, 550});
  EXPECT_EQ(counter->count, 1000 + 100000) << "the press that began before stays with the fire button, no click";

  counter->count = 0;
  for (int i = 0; i < 3; ++i) {  // clicks still coming, a tenth of a second apart
    tap({800, 550});
    engine.frame(0.1f);
  }
  // Four frames of 0.1 s have passed since the panel showed, 0.4 s in all, still short of the
  // guard's 0.5 s. The 0.3 s frame below takes it past.
  EXPECT_EQ(counter->count, 0) << "nor do the clicks in the panel's first moment, on it or through it";
  EXPECT_FALSE(fire.pressed());
  EXPECT_EQ(restart.stateTint(), restart.disabledColor) << "the panel's buttons show they are not ready yet";
  engine.frame(0.3f);
  EXPECT_EQ(restart.stateTint(), restart.normalColor) << "and light up once they take presses";
  tap({800, 550});
  EXPECT_EQ(counter->count, 10 + 1000 + 100000) << "a moment later the panel's button takes its click";

  panel.setActive(false);
  panel.setActive(true);
  // No frame has run since the panel came back, so the guard has to hold from the moment of
  // activation and not from the next update.
  tap({800, 550});
  EXPECT_EQ(counter->count, 10 + 1000 + 100000) << "each showing starts the moment again";
}
