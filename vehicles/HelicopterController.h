#pragma once
// HelicopterController: the helicopter's flight model. The control panel's flags drive the engine
// force (climb and descent), the forward thrust and the yaw; without climb or descent input in the
// air the body hovers. Touching anything counts as being on the ground; touching ground tagged
// "Terren" (anywhere off a landing pad) crashes it, and so does touching anything else faster than
// `safeTouchdownSpeed` (Delay_Explosion_Fire): the wreck shows and the level fails a second later,
// with `crashReason` saying why.

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/ControlPanel.h"
#include "vehicles/HeliRotorController.h"

namespace convoy {

class Gameplay_Script_Handler;

class HelicopterController : public engine::Component {
  CONVOY_COMPONENT(HelicopterController)
  static void describe(engine::TypeBuilder<HelicopterController>& t);

  engine::Ref<engine::AudioSource> HelicopterSound;  ///< Engine sound.
  engine::Ref<convoy::ControlPanel> ControlPanel;     ///< Input source.
  engine::Ref<engine::Rigidbody> HelicopterModel;     ///< Receives every flight force.
  engine::Ref<HeliRotorController> MainRotorController, SubRotorController;
  float TurnForce = 3.0f;             ///< Yaw gain and yaw smoothing rate.
  float ForwardForce = 10.0f;         ///< Forward thrust per unit of input and of mass.
  float EffectiveHeight = 100.0f;     ///< World height at which lift fades to nothing.
  float downSpeed = 2.0f;             ///< Multiplier of the descent force.
  float turnForcePercent = 1.3f;      ///< Base of the turn buttons' torque.
  float turnTiltForcePercent = 1.5f;  ///< Shapes the yaw demand of the left/right input.
  engine::Ref<engine::GameObject> Router, HeliBody;          ///< Intact rotor and body models.
  engine::Ref<engine::GameObject> BlastRouter, BlastBody;    ///< The wreck; its rotor has a body.
  bool isBlast = false;               ///< Crashed (or crashing): no more flight forces.
  bool isStart = false;               ///< The engine sound is playing.
  engine::Ref<Gameplay_Script_Handler> Gameplay_Script_handler;  ///< Hears the level failure.
  engine::Vector2 hMove;              ///< x: left/right input, y: forward/back input, each in [-1, 1].
  float hTurn = 0.0f;                 ///< Smoothed yaw demand.
  bool IsOnGround = true;             ///< Touching anything.
  float maxHeight = 0.0f;             ///< Ceiling on the model's local height for climbing.
  float floatStrength = 0.0f;         ///< Hover force per second (N/s).
  float speed = 0.0f;                 ///< How fast held inputs ramp hMove, and it comes back (per second).
  float safeTouchdownSpeed = 4.0f;    ///< A touchdown on a pad faster than this (m/s) wrecks it.
  /// Why it crashed, for the fail panel: empty while it flies; kHardLanding or kOffThePad.
  std::string crashReason;
  static constexpr const char* kHardLanding = "hard landing";
  static constexpr const char* kOffThePad = "off the pad";

  static constexpr float kEngineStep = 0.5f;
  static constexpr float kEngineMax = 50.0f;
  /// Airborne, an engine force below kIdleBelow drives rotors and sound as kIdleAirborne.
  static constexpr float kIdleBelow = 10.0f;
  static constexpr float kIdleAirborne = 15.0f;

  float EngineForce() const { return _engineForce; }
  void setEngineForce(float value);
  /// Called by the control panel every physics step with at most one code.
  void OnKeyPressed(const std::vector<PressedKeyCode>& keys);

  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& contact) override;
  void onCollisionExit(const engine::Collision& contact) override;

 private:
  engine::Sequence Delay_Explosion_Fire();
  void crash(const char* reason, const std::string& detail);
  void liftStep();
  void moveStep(float dt);
  /// Now and then, while the rotor turns near the ground, dust blown out under it.
  void blowDust(float dt);
  float mass() const { return HelicopterModel->mass; }

  float _engineForce = 0.0f;
  float downwashLeft_ = 0.0f;
  static constexpr float kDownwashEvery = 0.1f;  // s of game time
  static constexpr float kDownwashReach = 12.0f;  // m below the helicopter
  static constexpr int kBurnings = 4;
};

}  // namespace convoy
