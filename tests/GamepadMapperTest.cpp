// The game controller's mapper on a small user interface: bound controls are held and tapped
// through the pointer (and not when a panel covers them), the left stick works a shown on-screen
// joystick, and the focus moves between clickable buttons, A clicking and B being the back key.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/gamepad/GamepadMapper.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiRect.h"

using namespace engine;
using enginetest::Probe;

namespace {

struct PadFixture : ::testing::Test {
  Engine engine{enginetest::testConfig()};
  UiPointer pointer{engine};
  GamepadMapper mapper{engine, pointer};
  GameObject* canvas = nullptr;
  Probe* counter = nullptr;

  void SetUp() override {
    engine.types().add<Probe>();
    counter = &engine.createObject("Counter").addComponent<Probe>();
    canvas = &engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    pad().connected = true;
  }
  GamepadState& pad() { return engine.input().gamepad(); }
  GameObject& element(const std::string& name, Rect r) {
    GameObject& o = canvas->createChild(name);
    auto& ui = o.addComponent<UiRect>();
    ui.anchorMin = ui.anchorMax = {0, 0};
    ui.pivot = {0, 0};
    ui.anchoredPosition = r.min();
    ui.sizeDelta = r.size();
    return o;
  }
  /// A button whose click adds `clickAdds` to the counter, its press 1000 and its release 100000.
  Button& button(const std::string& name, Rect r, int32_t clickAdds) {
    GameObject& o = element(name, r);
    o.addComponent<Image>();
    auto& b = o.addComponent<Button>();
    auto bind = [&](SceneEvent& e, int32_t n) {
      EventBinding binding;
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
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      mapper.step(1.0f / 60.0f);
      engine.frame(1.0f / 60.0f);
    }
  }
  void pressButton(PadButton b) {
    pad().setButton(b, true);
    step();
    pad().setButton(b, false);
    step();
  }
};

TEST_F(PadFixture, TheTriggerHoldsABoundControlUntilItIsLetGoOrCovered) {
  Button& accelerate = button("Accelerate", {700, 400, 100, 100}, 1);
  step();
  pad().setAxis(PadAxis::RightTrigger, 0.8f);
  step();
  EXPECT_TRUE(accelerate.pressed());
  EXPECT_EQ(counter->count, 1000);
  pad().setAxis(PadAxis::RightTrigger, 0.1f);
  step();
  EXPECT_FALSE(accelerate.pressed());

  // A panel over the control: the trigger lets go of it and then does nothing.
  pad().setAxis(PadAxis::RightTrigger, 1.0f);
  step();
  ASSERT_TRUE(accelerate.pressed());
  GameObject& panel = element("Panel", {0, 0, 960, 640});
  panel.addComponent<Image>();
  step();
  EXPECT_FALSE(accelerate.pressed());
  int32_t before = counter->count;
  step(3);
  EXPECT_EQ(counter->count, before);

  // Unplugged while held: nothing stays held.
  panel.setActive(false);
  step();
  ASSERT_TRUE(accelerate.pressed());
  pad().clear();
  pad().connected = false;
  step();
  EXPECT_FALSE(accelerate.pressed());
}

TEST_F(PadFixture, TheLeftStickWorksAShownJoystickAndLetsItGo) {
  GameObject& stickObject = element("Stick", {100, 400, 150, 150});
  auto& stick = stickObject.addComponent<Joystick>();
  stick.MovementRange = 50;
  step();
  pad().setAxis(PadAxis::LeftX, 0.5f);
  pad().setAxis(PadAxis::LeftY, -1.0f);  // pushed away from the player: up
  step();
  EXPECT_NEAR(stick.horizontalJoyStick_Movement, 0.5f, 1e-4);
  EXPECT_NEAR(stick.VerticleJoyStick_Movement, 1.0f, 1e-4);
  pad().setAxis(PadAxis::LeftX, 0.05f);
  pad().setAxis(PadAxis::LeftY, 0.0f);
  step();
  EXPECT_EQ(stick.horizontalJoyStick_Movement, 0.0f);
  EXPECT_EQ(stick.VerticleJoyStick_Movement, 0.0f);
}

TEST_F(PadFixture, TheFocusMovesToTheNearestButtonThatWayAndAClicksIt) {
  button("Left", {100, 100, 100, 60}, 0);  // bound to steering: never focused
  Button& first = button("First", {300, 100, 100, 60}, 1);
  Button& right = button("Beside", {500, 110, 100, 60}, 10);
  Button& below = button("Below", {300, 300, 100, 60}, 100);
  Button& locked = button("Locked", {500, 300, 100, 60}, 1000);
  locked.interactable = false;
  step();
  EXPECT_EQ(mapper.focused(), &first.gameObject());
  pressButton(PadButton::DpadRight);
  EXPECT_EQ(mapper.focused(), &right.gameObject());
  pressButton(PadButton::DpadDown);  // the locked one below is passed over for the nearest clickable
  EXPECT_EQ(mapper.focused(), &below.gameObject());
  pressButton(PadButton::DpadDown);  // nothing further down: the focus stays
  EXPECT_EQ(mapper.focused(), &below.gameObject());
  int32_t before = counter->count;
  pressButton(PadButton::A);
  EXPECT_EQ(counter->count - before, 1000 + 100000 + 100);

  pad().setButton(PadButton::B, true);
  mapper.step(1.0f / 60.0f);
  EXPECT_TRUE(engine.input().backKeyDown());
}

}  // namespace
