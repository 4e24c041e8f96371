#pragma once
// CarController: a drivable car built on its object's Rigidbody and the CarWheel children below it.
// Every physics step each wheel casts a ray down for the ground; the suspension pushes the body up,
// and the tyres push it along (drive and brakes) and across (grip) within the tyre's friction. The
// fields are the car's tuning, set per car in scene data; the inputs are written by CarControls or by
// code, and hold until changed.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"
#include "platform/car/CarWheel.h"

namespace engine {


class CarController : public Component {
  CONVOY_COMPONENT(CarController)
  static void describe(TypeBuilder<CarController>& t) {
    t.field("motorForce", &CarController::motorForce).field("reverseForce", &CarController::reverseForce);
    t.field("brakeForce", &CarController::brakeForce).field("handbrakeForce", &CarController::handbrakeForce);
    t.field("maxSpeed", &CarController::maxSpeed).field("maxReverseSpeed", &CarController::maxReverseSpeed);
    t.field("maxSteerAngle", &CarController::maxSteerAngle).field("steerSpeed", &CarController::steerSpeed);
    t.field("suspensionDistance", &CarController::suspensionDistance).field("spring", &CarController::spring);
    t.field("damper", &CarController::damper).field("grip", &CarController::grip);
    t.field("handbrakeGrip", &CarController::handbrakeGrip);
    t.field("rollingResistance", &CarController::rollingResistance).field("antiRoll", &CarController::antiRoll);
    t.field("coastDeceleration", &CarController::coastDeceleration);
    t.field("steerReturnSpeed", &CarController::steerReturnSpeed);
    t.field("steerLateralAcceleration", &CarController::steerLateralAcceleration);
    t.field("junctionLateralAcceleration", &CarController::junctionLateralAcceleration);
    t.field("junctionSpeed", &CarController::junctionSpeed);
    t.field("resetSpeed", &CarController::resetSpeed).field("resetLift", &CarController::resetLift);
    t.field("throttleInput", &CarController::throttleInput).field("brakeInput", &CarController::brakeInput);
    t.field("steerInput", &CarController::steerInput).field("handbrakeInput", &CarController::handbrakeInput);
    t.op("ResetCar", &CarController::resetCar);
  }

  // --- Tuning ---
  float motorForce = 8000.0f;       ///< Push of all driven wheels together at full throttle (N).
  float reverseForce = 4000.0f;     ///< The same when reversing (N).
  float brakeForce = 16000.0f;      ///< Braking of all wheels together at full brake (N).
  float handbrakeForce = 8000.0f;   ///< Braking of the hand-brake wheels together (N), at least.
  float maxSpeed = 30.0f;           ///< Forward top speed (m/s); the drive fades out towards it.
  float maxReverseSpeed = 6.0f;     ///< Top speed backwards (m/s).
  float maxSteerAngle = 30.0f;      ///< Steering lock of the steered wheels at walking pace (degrees).
  /// How fast the steering winds towards the input, in degrees of `maxSteerAngle` per second: a key
  /// held for a moment turns the wheels only part of the way.
  float steerSpeed = 45.0f;
  float steerReturnSpeed = 120.0f;  ///< The same when the steering comes back towards the middle.
  /// At speed the lock shrinks so that full lock asks no more than this sideways acceleration
  /// (m/s²): the same press that turns a corner at walking pace changes lane on a straight.
  float steerLateralAcceleration = 4.0f;
  /// Up to `junctionSpeed` (m/s) full lock may ask this much more (m/s²), so that a junction taken
  /// at the pace a newcomer drives (25 to 30 km/h) turns inside the road; above it the bound falls
  /// back to `steerLateralAcceleration` by one and a half times that speed.
  float junctionLateralAcceleration = 7.0f;
  float junctionSpeed = 8.5f;
  float suspensionDistance = 0.3f;  ///< Travel of each wheel below its mount (m).
  float spring = 35000.0f;          ///< Suspension stiffness per wheel (N/m).
  float damper = 4000.0f;           ///< Suspension damping per wheel (N·s/m).
  float grip = 1.2f;                ///< Tyre friction: the largest tyre force is grip × the wheel's load.
  float handbrakeGrip = 0.4f;       ///< Share of the sideways grip left to locked wheels (for drifting).
  float rollingResistance = 0.02f;  ///< Share of each wheel's load that holds a rolling car back.
  /// With no pedal pressed the engine and the tyres slow the car by this much (m/s²), so a car let
  /// go on the flat comes to rest within a few seconds.
  float coastDeceleration = 3.5f;
  float antiRoll = 0.6f;            ///< 0 to 1: tyre forces act this share of the way up to the centre of mass.
  float resetSpeed = 3.0f;          ///< A reset only works below this speed (m/s).
  float resetLift = 1.0f;           ///< A reset puts the car this much higher (m).

  // --- Inputs ---
  float throttleInput = 0.0f;   ///< -1 to 1: drive forwards (negative: backwards).
  float brakeInput = 0.0f;      ///< 0 to 1: brake; once the car has (nearly) stopped it backs up.
  float steerInput = 0.0f;      ///< -1 (full left) to 1 (full right).
  bool handbrakeInput = false;  ///< Locks the hand-brake wheels, brakes the others and holds the car still.

  /// Forward speed along the car's own axis (m/s), negative while reversing.
  float speed() const;
  /// Present angle of the steered wheels (degrees, positive to the right).
  float steerAngle() const { return steerAngle_; }
  /// The steering lock at this forward speed (degrees): `maxSteerAngle`, less at speed.
  float steerLock(float forwardSpeed) const;
  /// The sideways acceleration full lock may ask at this speed (m/s²).
  float lateralBound(float forwardSpeed) const;
  /// Distance between the steered and the other wheels along the car (m).
  float wheelbase() const;
  /// Seconds the car has been driven (a pedal pressed) without getting anywhere, since it last
  /// moved freely: it is against something or hung up.
  float wedgedSeconds() const { return wedgedFor_; }
  /// Seconds the car has stood still (slower than 0.5 m/s, pedals or not) since it last moved.
  float stillSeconds() const { return stillFor_; }
  /// Its body touches a solid other than the ground it stands on (a rail, a wall, a vehicle): met
  /// side-on or from above rather than from below.
  bool touchingSolid() const { return !solids_.empty(); }
  /// Lying on its side or its roof (tilted more than 60 degrees).
  bool upset() const;
  /// Wheels that touched the ground in the last step.
  int groundedWheels() const;
  /// The wheels found below the car when it started.
  const std::vector<Ref<CarWheel>>& wheels() const { return wheels_; }
  /// Finds the wheels again (after wheels were added or removed).
  void refreshWheels();
  /// Puts a car that is slower than `resetSpeed` upright where it stands, keeping its heading, lifted
  /// by `resetLift` and with its motion stopped. A faster car is left alone.
  void resetCar();
  /// Puts the car at `position`, upright, its nose along the horizontal part of `heading`,
  /// stopped, its steering straight. The wedge time starts again.
  void placeAt(const Vector3& position, const Vector3& heading);

  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& contact) override;
  void onCollisionExit(const Collision& contact) override;

 private:
  void placeModel(CarWheel& wheel, float dt) const;

  std::vector<Ref<CarWheel>> wheels_;
  float steerAngle_ = 0.0f;
  float steerShare_ = 0.0f;  // how far the steering is wound, -1 to 1 of the lock
  float wedgedFor_ = 0.0f;
  float stillFor_ = 0.0f;
  std::vector<const Collider*> solids_;  // touched other than as ground, once per pair of colliders
};

}  // namespace engine
