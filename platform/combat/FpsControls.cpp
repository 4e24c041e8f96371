#include "platform/combat/FpsControls.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/PlayerOptions.h"

namespace engine {

FpsInput FpsControls::read() {
  FpsInput in;
  if (Joystick* stick = movement.get()) {
    in.moveX = stick->horizontalJoyStick_Movement;
    in.moveY = stick->VerticleJoyStick_Movement;
  }
  in.lookX = padDx_ * padSensitivity;
  in.lookY = padDy_ * padSensitivity;
  in.fire = fireHeld;
  in.reload = reloadAsked_;
  in.switchWeapon = switchAsked_;
  in.aim = aimAsked_;
  reloadAsked_ = switchAsked_ = aimAsked_ = false;
  padDx_ = padDy_ = 0.0f;

  if (useKeyboard) {
    const Input& keys = engine().input();
    float kx = (keys.key(Key::D) || keys.key(Key::Right) ? 1.0f : 0.0f) - (keys.key(Key::A) || keys.key(Key::Left) ? 1.0f : 0.0f);
    float ky = (keys.key(Key::W) || keys.key(Key::Up) ? 1.0f : 0.0f) - (keys.key(Key::S) || keys.key(Key::Down) ? 1.0f : 0.0f);
    in.moveX = std::clamp(in.moveX + kx, -1.0f, 1.0f);
    in.moveY = std::clamp(in.moveY + ky, -1.0f, 1.0f);
    in.lookX += keys.mouseDeltaX() * mouseSensitivity * mouseScale_;
    in.lookY += keys.mouseDeltaY() * mouseSensitivity * mouseScale_;
    in.fire = in.fire || keys.key(Key::MouseLeft);
    in.reload = in.reload || keys.keyDown(Key::R);
    in.switchWeapon = in.switchWeapon || keys.keyDown(Key::Q) || keys.wheelSteps() != 0;
    // The right button is held to look through the scope, as a hand holds a rifle up. Its state,
    // not its going down, counts: a button already held as the controls come up (through the
    // intro's fly-over) aims at once, without a second press.
    bool aimKey = keys.key(Key::MouseRight);
    if (aimKey != aimKeyHeld_) in.aimHold = aimKey ? 1 : -1;
    aimKeyHeld_ = aimKey;
    constexpr Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6, Key::Digit7};
    for (int i = 0; i < 7; ++i) {
      if (keys.keyDown(digits[i])) in.select = i;
    }
  }
  if (invertLook_) in.lookY = -in.lookY;
  return in;
}

void FpsControls::onEnable() {
  if (!engine().hasPrefs()) return;
  PlayerOptions options = PlayerOptions::load(engine().prefs());
  mouseScale_ = options.mouseSensitivity;
  invertLook_ = options.invertLook;
}

void FpsControls::onDisable() {
  fireHeld = false;
  reloadAsked_ = switchAsked_ = aimAsked_ = false;
  aimKeyHeld_ = false;
  padDx_ = padDy_ = 0.0f;
}

}  // namespace engine
