#pragma once
// GamepadMapper: plays the game controller's state into the user interface once a frame, before
// the frame runs. Bound controls (GamepadBindings.h) are worked through the same pointer path a
// mouse or finger takes, at the control's centre, so a control that is hidden or covered by a
// panel does nothing, exactly as it would under a finger. Everything else is menus: a focus
// moves between the buttons that can be clicked, A clicks it, B is the back key.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Gamepad.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

class Engine;
class GameObject;
class Gui;
class Joystick;
class ScriptRunner;
class UiLayout;
class UiPointer;

class GamepadMapper {
 public:
  GamepadMapper(Engine& engine, UiPointer& pointer);

  /// Once a frame, before the engine's frame; `seconds` is the real time since the last step.
  void step(float seconds);
  /// The focused button, or null (no controller, or nothing to click).
  GameObject* focused() const { return focus_.get(); }
  /// Draws the focus frame around the focused button (from the engine's after-GUI hook).
  void drawFocus(Gui& gui) const;

  /// First pointer id the pad uses; mouse and touch ids stay below it.
  static constexpr int kFirstPointer = 1000;

 private:
  struct Live {
    int node = -1;
    Vector2 centre;
  };
  /// The first node named `control` that is shown, clickable and not covered at its centre.
  Live liveControl(const UiLayout& layout, std::string_view control) const;
  bool uncovered(const UiLayout& layout, int node, Vector2 centre) const;
  /// A shown on-screen joystick named `control` (any, when empty) that no panel covers.
  Joystick* liveJoystick(const UiLayout& layout, std::string_view control) const;
  void workBindings(const UiLayout& layout, const GamepadState& pad, bool& steeringTaken);
  void workSticks(const UiLayout& layout, const GamepadState& pad, bool& steeringTaken);
  void workDrags(const UiLayout& layout, const GamepadState& pad, float seconds);
  void navigate(const UiLayout& layout, const GamepadState& pad, bool stickFree, float seconds);
  /// The direction asked for this step (D-pad, else the stick), with held-direction repeats.
  std::optional<Vector2> direction(const GamepadState& pad, bool stickFree, float seconds);
  void releaseAll();

  Engine& engine_;
  UiPointer& pointer_;
  GamepadState last_;
  std::vector<bool> held_;          // per binding: its control is held by the pad
  std::vector<Vector2> heldAt_;     // where it was pressed
  std::vector<Ref<GameObject>> stickHeld_;  // per stick binding: the joystick held
  struct Drag {
    bool held = false;
    Vector2 centre;
    Vector2 at;
  };
  std::vector<Drag> drags_;  // per drag binding: the finger the pad drags
  Ref<GameObject> focus_;
  static constexpr std::size_t kHistory = 16;
  std::vector<Ref<GameObject>> history_;  // the buttons focused before, the latest last
  Rect focusRect_;
  bool backHeld_ = false;
  std::optional<Vector2> lastDirection_;
  float repeatIn_ = 0.0f;
};

/// Script commands of the controller: "gamepad connect|disconnect", "gamepad button NAME
/// down|up", "gamepad axis NAME VALUE", and the check "expect focus PATH|none". Headless they set
/// the controller's state directly; the window backend may take them first to go through a
/// real (virtual) device.
void addGamepadScriptCommands(Engine& engine, GamepadMapper& mapper, ScriptRunner& runner);

}  // namespace engine
