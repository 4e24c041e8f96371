#pragma once
// SubmarineController: a vessel moved by direct displacement rather than by forces. Up and down
// come from buttons; forward, back and the turns follow the touch joystick, polled every physics
// step. Forward speed builds up in small delayed steps, and the camera widens while forward is
// held. Horizontal travel and turning need the vessel deep enough: below upLimit - 30. The ship
// uses the same component (isSubmarine off) with upLimit set 30 m above its waterline.

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Text.h"
#include "platform/core/TypeRegistry.h"
#include "platform/joystick/Joystick.h"
#include "platform/render/Camera.h"

namespace convoy {

class SubmarineController : public engine::Component {
  CONVOY_COMPONENT(SubmarineController)
  static void describe(engine::TypeBuilder<SubmarineController>& t);

  float ForwardSpeed = 0.0f;     ///< Cruising speed, also the ceiling of the build-up (units/s).
  float BackWardSpeed = 0.0f;    ///< Reverse speed (units/s).
  float turnSpeed = 0.0f;        ///< Degrees per second.
  float UpSpeed = 0.0f;          ///< Rising speed (units/s).
  float DownSpeed = 0.0f;        ///< Sinking speed (units/s).
  float forwardStart = 0.0f;     ///< Current build-up speed while accelerating (units/s).
  float upLimit = -2.0f;         ///< Highest world height; under water means below upLimit - 30.
  engine::Ref<engine::Camera> subMarineCamera;  ///< Its field of view widens with forward.
  bool isSubmarine = false;      ///< Build-up step 0.1 when set, 0.02 otherwise.
  float startingForwardStart = 0.0f;  ///< forwardStart as it was when last enabled.
  engine::Ref<engine::GameObject> Movable;  ///< The vessel moved; its body is frozen while idle.
  engine::Ref<engine::Joystick> Joystick;   ///< Forward, back, left and right.
  bool forward = false, back = false, left = false, right = false, up = false, down = false;
  bool underWater = false;       ///< Below upLimit - 30 at the end of the last physics step.
  /// Set while the vessel's briefing is up: it stays where it is, whatever the player holds.
  bool held = false;
  /// The speed the vessel makes over the water, whatever moves it (m/s, smoothed over about a
  /// third of a second): its body is moved by code, so the body's own velocity says nothing.
  float shipSpeed = 0.0f;
  engine::Ref<engine::Text> SpeedText;  ///< Optional HUD readout, "SPEED 29 km/h".

  /// Joystick deflection at or beyond which a direction counts as held.
  static constexpr float kStickThreshold = 0.4f;
  static constexpr float kSpeedSmoothing = 0.3f;  ///< s over which shipSpeed follows the moves.
  /// Field-of-view change per rendered frame (degrees) and how long a change lasts (s).
  static constexpr float kFovStep = 0.1f;
  static constexpr float kFovSeconds = 0.5f;

  void UpBtnPressed() { up = true; }
  void UpBtnReleased() { up = false; }
  void DownBtnPressed() { down = true; }
  void DownBtnReleased() { down = false; }
  void ForwardBtnPressed();
  void ForwardBtnReleased();
  void BackWardBtnPressed() { back = true; }
  void BackWardBtnReleased() { back = false; }
  void LeftBtnPressed() { left = true; }
  void LeftBtnReleased() { left = false; }
  void RightBtnPressed() { right = true; }
  void RightBtnReleased() { right = false; }

  void onEnable() override;
  void fixedUpdate() override;

  /// The build-up step for this vessel.
  float buildUpStep() const { return isSubmarine ? 0.1f : 0.02f; }

 private:
  engine::Sequence IncreaseSpeed(float dt);
  engine::Sequence DecreaseFieldOfView();
  engine::Sequence IncreaseFieldOfView();
  engine::Sequence stepFieldOfView(float perFrame);
  void setFrozen(bool frozen);
  void measureSpeed(float dt);

  engine::Vector3 lastPosition_;
  bool measured_ = false;
};

}  // namespace convoy
