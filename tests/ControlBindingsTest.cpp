// The player's key and button bindings: what a bound key holds in the game, conflicts and keys of
// their own refused with a message, bindings kept in the preference store and damaged stored
// values falling back with a line in the log; and the options kept beside them.

#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "platform/combat/FpsControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerOptions.h"
#include "platform/core/PreferenceStore.h"
#include "platform/gamepad/ControlBindings.h"
#include "platform/gamepad/GamepadBindings.h"
#include "platform/gamepad/KeyLabel.h"

using namespace engine;

namespace {

// The lookup is dereferenced without a check, so the id has to be one that keyActions() holds.
std::size_t action(std::string_view id) { return *keyActionIndex(id); }

// bindPadButton takes the place of a button in padButtonRows(), not the button itself, so this
// searches the rows for it. A button without a row marks the test as failed but still returns 0,
// which lets the caller go on with a valid index.
std::size_t padRow(PadButton b) {
  const auto rows = padButtonRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r] == b) return r;
  }
  ADD_FAILURE() << "no row for " << padButtonName(b);
  return 0;
}

TEST(ControlBindings, EveryKeyTheGameReadsBelongsToOneActionAtFirst) {
  // The actions' first keys are all different, and each action's own key is among them: a key
  // taken from an action then holds nothing rather than the same thing under another name.
  ControlBindings b;
  std::vector<Key> seen;
  for (std::size_t a = 0; a < keyActions().size(); ++a) {
    bool ownKey = false;
    for (Key k : keyActions()[a].defaults) {
      // Key::Count marks an empty place. Without this skip, two actions with one key each would
      // look like a conflict.
      if (k == Key::Count) continue;
      // Counted before the key is added, so a repeat is caught both between actions and between
      // the two places of one action.
      EXPECT_EQ(std::count(seen.begin(), seen.end(), k), 0) << keyName(k);
      seen.push_back(k);
      ownKey = ownKey || k == keyActions()[a].key;
    }
    EXPECT_TRUE(ownKey) << keyActions()[a].id;
  }
  EXPECT_TRUE(b.isDefault());
}

TEST(ControlBindings, ABoundKeyHoldsItsActionsKeyAndTheOneItReplacedHoldsNothing) {
  ControlBindings b;
  ASSERT_EQ(b.bindKey(action("forward"), 0, Key::I), "");
  Input input;
  b.applyTo(input);

  input.pressPhysicalKey(Key::I);
  EXPECT_TRUE(input.key(Key::Up));
  EXPECT_TRUE(input.keyDown(Key::Up));
  input.releasePhysicalKey(Key::I);
  EXPECT_FALSE(input.key(Key::Up));

  input.pressPhysicalKey(Key::W);
  EXPECT_FALSE(input.key(Key::W));
  EXPECT_FALSE(input.key(Key::Up));
  EXPECT_EQ(input.physicalKeyDown(), Key::W);  // still heard, for the controls screen
  input.releasePhysicalKey(Key::W);

  // The other keys are as they were; keys that are no action's hold themselves.
  for (Key k : {Key::Up, Key::Escape, Key::F11, Key::Digit3}) {
    input.pressPhysicalKey(k);
    EXPECT_TRUE(input.key(k)) << keyName(k);
    input.releasePhysicalKey(k);
  }
}

// W and Up are both bound to forward and both show as Key::Up, so the release of one must not end
// what the other still holds.
TEST(ControlBindings, TwoKeysOfOneActionHoldItUntilBothComeUp) {
  Input input;
  ControlBindings().applyTo(input);
  input.pressPhysicalKey(Key::W);
  input.pressPhysicalKey(Key::Up);
  input.releasePhysicalKey(Key::W);
  EXPECT_TRUE(input.key(Key::Up));
  input.releasePhysicalKey(Key::Up);
  EXPECT_FALSE(input.key(Key::Up));

  // Keys let go of all at once (the window went to the background) do not stay held by the
  // physical keys that held them: the next press and release work as ever.
  input.pressPhysicalKey(Key::W);
  input.pressPhysicalKey(Key::Up);
  // releaseKey names the key the game reads, not a physical one, so it lets go of forward while W
  // and Up are both still physically down. Up is not released again below: were it still counted
  // as a holder, the last check would find Key::Up held after W came up.
  input.releaseKey(Key::Up);
  input.pressPhysicalKey(Key::W);
  EXPECT_TRUE(input.key(Key::Up));
  input.releasePhysicalKey(Key::W);
  EXPECT_FALSE(input.key(Key::Up));
}

// A refusal is the message bindKey returns, and it must leave the bindings as they were. The cases
// cover keys held by another action, also when asked for as a second key, and keys with a fixed
// meaning that no action may take.
TEST(ControlBindings, RefusesKeysThatAnotherActionHasOrThatKeepTheirOwnMeaning) {
  struct Case {
    std::string_view id;
    int slot;
    Key key;
    std::string message;
  };
  const Case cases[] = {
      {"back", 0, Key::W, "W is already Accelerate, fly and walk forward: give that another key first"},
      {"fire", 1, Key::Space, "Space is already Hand-brake; climb, rise: give that another key first"},
      {"horn", 0, Key::Escape, "Escape is the back key and cannot be bound"},
      {"horn", 0, Key::F11, "F11 switches full screen and cannot be bound"},
      {"horn", 0, Key::F12, "F12 takes screenshots and cannot be bound"},
      {"horn", 0, Key::Digit2, "2 picks a weapon and cannot be bound"},
  };
  for (const Case& c : cases) {
    // Fresh bindings for each case, so that isDefault() speaks of this one refusal and not of an
    // earlier case.
    ControlBindings b;
    EXPECT_EQ(b.bindKey(action(c.id), c.slot, c.key), c.message) << c.id;
    EXPECT_TRUE(b.isDefault()) << c.id;
  }
  // Within one action a key moves to the other place instead.
  ControlBindings b;
  // W leaves place 0 and takes place 1, where Up was. Up is dropped rather than swapped back, so
  // place 0 is left empty and the label shows W alone.
  EXPECT_EQ(b.bindKey(action("forward"), 1, Key::W), "");
  EXPECT_EQ(b.keysLabel(action("forward")), "W");
  EXPECT_EQ(b.key(action("forward"), 0), Key::Count);
}

TEST(ControlBindings, ControllerButtonsMoveOneAtATimeAndSwapThroughAFreeButton) {
  ControlBindings b;
  // The first argument of bindPadButton is the row of the button the game reads; the second is the
  // button the player presses for it.
  std::size_t x = padRow(PadButton::X), y = padRow(PadButton::Y);
  EXPECT_EQ(b.bindPadButton(x, PadButton::Y), "Y already does switch weapon, change camera: move that first");
  EXPECT_EQ(b.bindPadButton(x, PadButton::DpadUp), "D-pad up cannot be bound");
  // X and Y cannot trade places directly, since a button in use is refused. Moving Y's row to the
  // free right shoulder frees Y, X's row then takes Y and so frees X, and Y's row ends on X.
  ASSERT_EQ(b.bindPadButton(y, PadButton::RightShoulder), "");
  ASSERT_EQ(b.bindPadButton(x, PadButton::Y), "");
  ASSERT_EQ(b.bindPadButton(y, PadButton::X), "");

  Input input;
  b.applyTo(input);
  input.gamepad().connected = true;
  input.gamepad().setButton(PadButton::Y, true);
  // The raw state has just Y down; boundGamepad() gives it back under the button the game reads,
  // which is X after the swap.
  GamepadState bound = input.boundGamepad();
  EXPECT_TRUE(bound.button(PadButton::X));  // the hand-brake's and reload's button is Y now
  EXPECT_FALSE(bound.button(PadButton::Y));
  EXPECT_EQ(b.padLabel(PadButton::X), "Y");
}

TEST(ControlBindings, AreKeptInTheStoreForTheNextStart) {
  std::filesystem::path file = testfiles::freshFolder() / "prefs";
  {
    // This store is gone before another one opens the same file, so the bindings checked below
    // have been through the file and are not left over in memory.
    PreferenceStore prefs(file);
    ControlBindings b;
    ASSERT_EQ(b.bindKey(action("forward"), 0, Key::I), "");
    b.clearKey(action("horn"), 0);
    ASSERT_EQ(b.bindPadButton(padRow(PadButton::Y), PadButton::RightShoulder), "");
    ASSERT_EQ(b.bindPadButton(padRow(PadButton::X), PadButton::Y), "");
    ASSERT_EQ(b.bindPadButton(padRow(PadButton::Y), PadButton::X), "");
    b.save(prefs);
  }
  PreferenceStore prefs(file);
  EXPECT_EQ(prefs.getString("Controls.Key.forward", ""), "i up");
  // The stored buttons have X on Y and Y on X. Taken one by one under bindPadButton's rule, the
  // first would be refused because the other row still has its button, so loading has to judge
  // them together.
  ControlBindings b = ControlBindings::load(prefs);
  EXPECT_EQ(b.keysLabel(action("forward")), "I / Up");
  EXPECT_EQ(b.keysLabel(action("horn")), "none");
  EXPECT_EQ(b.padLabel(PadButton::X), "Y");  // a swap loads whole
  EXPECT_EQ(b.padLabel(PadButton::Y), "X");

  b.resetToDefaults();
  // Saving the defaults has to undo what the earlier save stored, or the old keys would come back
  // at the next load.
  b.save(prefs);
  EXPECT_TRUE(ControlBindings::load(prefs).isDefault());
}

// Each bad value for forward is stored beside a good one for horn. Forward must return to W and Up
// as a whole, without keeping the readable part of its value, while horn still gets its stored K.
TEST(ControlBindings, StoredValuesThatCannotBeKeepTheFirstKeysOfThatActionOnly) {
  struct Case {
    const char* forward;
    const char* why;
  };
  const Case cases[] = {
      {"w jump", "no key is called \"jump\""},
      {"escape", "Escape cannot be bound"},
      {"w up s", "more than 2 keys"},
      {"", "no keys"},
  };
  for (const Case& c : cases) {
    PreferenceStore prefs(testfiles::freshFolder() / "prefs");
    prefs.setString("Controls.Key.forward", c.forward);
    // "none" stands for an empty place, so this is a valid value with one key and not an unknown
    // key name.
    prefs.setString("Controls.Key.horn", "k none");
    // The reasons are logged while loading, so the capture has to start before load().
    Log::startCapture();
    ControlBindings b = ControlBindings::load(prefs);
    EXPECT_EQ(b.keysLabel(action("forward")), "W / Up") << c.forward;
    EXPECT_EQ(b.keysLabel(action("horn")), "K") << c.forward;
    bool logged = false;
    for (const std::string& line : Log::captured()) logged = logged || line.find(c.why) != std::string::npos;
    EXPECT_TRUE(logged) << c.why;
  }
  // A key two stored actions share stays with the first; a duplicated controller button keeps
  // the controller's first buttons.
  PreferenceStore prefs(testfiles::freshFolder("shared") / "prefs");
  prefs.setString("Controls.Key.forward", "k up");
  // Forward already has K, so back loses its whole stored value and returns to S and Down; it does
  // not keep Down alone.
  prefs.setString("Controls.Key.back", "k down");
  // A is still the button of its own row, so this would put two rows on one button.
  prefs.setString("Controls.Pad.x", "a");
  ControlBindings b = ControlBindings::load(prefs);
  EXPECT_EQ(b.keysLabel(action("forward")), "K / Up");
  EXPECT_EQ(b.keysLabel(action("back")), "S / Down");
  EXPECT_EQ(b.padLabel(PadButton::X), "X");
}

TEST(KeyLabel, NamesTheFirstKeyOfEachActionInBraces) {
  ControlBindings b;
  ASSERT_EQ(b.bindKey(action("brake"), 0, Key::LeftShift), "");
  KeyLabel label;
  // Brake gives its new key, and forward and back give their first key without the second. A name
  // that is no action and a brace that is not closed stay in the text as written.
  label.text = "[{brake}] {forward}/{back}: go {nothing} {";
  EXPECT_EQ(label.resolve(b), "[Left Shift] W/S: go {nothing} {");
  label.upperCase = true;
  label.text = "[{brake}]";
  EXPECT_EQ(label.resolve(b), "[LEFT SHIFT]");
}

TEST(PlayerOptions, AreKeptAndValuesThatCannotBeFallBack) {
  std::filesystem::path file = testfiles::freshFolder() / "prefs";
  {
    PreferenceStore prefs(file);
    PlayerOptions o;
    EXPECT_EQ(o.nextTextSize(), 1.2f);
    o.mouseSensitivity = 2.5f;
    o.invertLook = true;
    o.textSize = 1.4f;
    // The sizes go round: 1.2 follows the first size, and after 1.4 comes 1.0 again.
    EXPECT_EQ(o.nextTextSize(), 1.0f);
    o.save(prefs);
  }
  {
    PreferenceStore prefs(file);
    PlayerOptions o = PlayerOptions::load(prefs);
    EXPECT_EQ(o.mouseSensitivity, 2.5f);
    EXPECT_TRUE(o.invertLook);
    EXPECT_EQ(o.textSize, 1.4f);
    // Each of the three values is one that cannot be: a sensitivity and a text size out of range,
    // and a flag that is neither 0 nor 1. They fall back to 1.0, 1.0 and false.
    prefs.setFloat(PlayerOptions::kMouseSensitivityKey, 90.0f);
    prefs.setInt(PlayerOptions::kInvertLookKey, 7);
    prefs.setFloat(PlayerOptions::kTextSizeKey, 9.0f);
    o = PlayerOptions::load(prefs);
    EXPECT_EQ(o.mouseSensitivity, 1.0f);
    EXPECT_FALSE(o.invertLook);
    EXPECT_EQ(o.textSize, 1.0f);
    EXPECT_EQ(PlayerOptions::textSizeIn(prefs), 1.0f);
  }
}

TEST(PlayerOptions, TheMouseTurnsTheFirstPersonViewAsFastAsThePlayerAsksAndInvertedWhenAsked) {
  enginetest::QuietLog quiet;
  struct Case {
    float sensitivity;
    bool invert;
    float lookX, lookY;  // degrees, for the mouse moved 10 pixels right and 5 down
  };
  // The expected turn is pixels times the component's 0.12 times the player's sensitivity: 10 *
  // 0.12 * 2.5 = 3.0 and 5 * 0.12 * 2.5 = 1.5. Inverting changes the sign of the vertical part
  // alone, so the last case gives 0.6 and -0.3.
  const Case cases[] = {{1.0f, false, 1.2f, 0.6f}, {2.5f, false, 3.0f, 1.5f}, {0.5f, true, 0.6f, -0.3f}};
  for (const Case& c : cases) {
    PreferenceStore prefs(testfiles::freshFolder() / "prefs");
    PlayerOptions o;
    o.mouseSensitivity = c.sensitivity;
    o.invertLook = c.invert;
    // The options reach the controls through the store, so they are saved before the engine gets
    // the store and the scene is loaded.
    o.save(prefs);
    Engine engine(enginetest::testConfig());
    engine.setPrefs(&prefs);
    ASSERT_TRUE(engine.loadSceneFromText("Look", R"({"objects": [{"name": "Controls", "components": [
        {"type": "FpsControls", "mouseSensitivity": 0.12}]}]})"));
    FpsControls* controls = engine.findObjectOfType<FpsControls>();
    ASSERT_NE(controls, nullptr);
    engine.input().addMouseMotion(10.0f, 5.0f);
    controls->addLook(0.0f, 0.0f);
    FpsInput in = controls->read();
    EXPECT_NEAR(in.lookX, c.lookX, 1e-4f) << c.sensitivity;
    EXPECT_NEAR(in.lookY, c.lookY, 1e-4f) << c.sensitivity;
    // The look pad (and the controller's stick, which drags it) is inverted as well.
    controls->addLook(0.0f, 4.0f);
    // Ends the mouse motion of this frame, so the next read has the pad's 4 units alone, scaled by
    // padSensitivity.
    engine.input().endFrame();
    EXPECT_NEAR(controls->read().lookY, (c.invert ? -1.0f : 1.0f) * 4.0f * controls->padSensitivity, 1e-4f);
  }
}

// aimHold tells changes, not the state: 1 when the hold begins, -1 when it ends and 0 in between.
TEST(FpsControlsAim, AnAimButtonHeldWhileTheControlsWereHiddenAimsAsTheyComeUp) {
  Engine engine(enginetest::testConfig());
  ASSERT_TRUE(engine.loadSceneFromText("Aim", R"({"objects": [{"name": "Controls", "components": [
      {"type": "FpsControls"}]}]})"));
  FpsControls* controls = engine.findObjectOfType<FpsControls>();
  ASSERT_NE(controls, nullptr);
  GameObject& object = controls->gameObject();
  object.setActive(false);  // the intro's fly-over
  engine.input().pressKey(Key::MouseRight);
  // The press is now a frame old, so when the controls come up the button is held but no longer
  // newly pressed. Controls that looked for new presses alone would miss it.
  engine.input().endFrame();
  object.setActive(true);
  EXPECT_EQ(controls->read().aimHold, 1) << "the button held through the fly-over aims at once";
  engine.input().endFrame();
  EXPECT_EQ(controls->read().aimHold, 0) << "once";
  engine.input().releaseKey(Key::MouseRight);
  EXPECT_EQ(controls->read().aimHold, -1);
  engine.input().endFrame();
  EXPECT_EQ(controls->read().aimHold, 0);
}

}  // namespace
