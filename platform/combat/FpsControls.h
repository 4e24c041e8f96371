#pragma once
// FpsControls: every input of the first-person player in one place. The on-screen controls bind
// their press and release handlers to the operations below by name (fire is held; reload, switch
// and aim are taps); the movement joystick and the look pad publish their values here; and the
// keyboard and mouse go through the same flags: WASD or the arrows move, the mouse looks, the left
// button fires, the right button is held to aim (the on-screen AIM is a tap that toggles), R
// reloads, Q or the wheel switches, 1 to 7 pick a weapon.
// A gamepad feeds the same values. The player reads one FpsInput a frame from `read`. The
// player's options (PlayerOptions, read as the controls come up) scale the mouse's turn and may
// invert looking up and down, from the mouse, the look pad and the controller's stick alike.
//
// The component sits on the on-screen controls' object: while that is hidden (the intro
// cut-scene) the player gets no input at all.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/joystick/Joystick.h"

namespace engine {

/// What the player is asked to do in one frame.
struct FpsInput {
  float moveX = 0.0f;  ///< -1 (left) to 1 (right).
  float moveY = 0.0f;  ///< -1 (back) to 1 (forward).
  float lookX = 0.0f;  ///< Turn right, degrees.
  float lookY = 0.0f;  ///< Look down, degrees.
  bool fire = false;   ///< The trigger is held.
  bool reload = false;
  bool switchWeapon = false;
  bool aim = false;    ///< Toggle the scope (the on-screen AIM, the controller's trigger).
  int aimHold = 0;     ///< The aim key went down (1) or came up (-1): the scope is held with it.
  int select = -1;     ///< Weapon index asked for by a number key, or -1.
};

class FpsControls : public Component {
  CONVOY_COMPONENT(FpsControls)
  static void describe(TypeBuilder<FpsControls>& t) {
    t.field("movement", &FpsControls::movement).field("useKeyboard", &FpsControls::useKeyboard);
    t.field("mouseSensitivity", &FpsControls::mouseSensitivity).field("padSensitivity", &FpsControls::padSensitivity);
    t.field("fireHeld", &FpsControls::fireHeld);
    t.op("FirePressed", &FpsControls::FirePressed).op("FireReleased", &FpsControls::FireReleased);
    t.op("ReloadPressed", &FpsControls::ReloadPressed).op("SwitchPressed", &FpsControls::SwitchPressed);
    t.op("AimPressed", &FpsControls::AimPressed);
  }

  Ref<Joystick> movement;          ///< The on-screen movement stick.
  bool useKeyboard = true;         ///< Keys and mouse play too.
  float mouseSensitivity = 0.12f;  ///< Degrees of turn per pixel of mouse motion.
  float padSensitivity = 0.25f;    ///< Degrees of turn per design pixel dragged on the look pad.
  bool fireHeld = false;           ///< Held flag of the on-screen fire control.

  void FirePressed() { fireHeld = true; }
  void FireReleased() { fireHeld = false; }
  void ReloadPressed() { reloadAsked_ = true; }
  void SwitchPressed() { switchAsked_ = true; }
  void AimPressed() { aimAsked_ = true; }
  /// The look pad was dragged by (dx, dy) design pixels.
  void addLook(float dx, float dy) {
    padDx_ += dx;
    padDy_ += dy;
  }

  /// This frame's input; taps and drags are used up by the read.
  FpsInput read();

  void onEnable() override;
  void onDisable() override;

 private:
  float mouseScale_ = 1.0f;  // the player's mouse sensitivity
  bool invertLook_ = false;
  bool reloadAsked_ = false;
  bool switchAsked_ = false;
  bool aimAsked_ = false;
  bool aimKeyHeld_ = false;  // the right button as last passed on: one held while the controls were hidden counts when they show
  float padDx_ = 0.0f;
  float padDy_ = 0.0f;
};

}  // namespace engine
