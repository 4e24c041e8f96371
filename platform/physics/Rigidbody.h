#pragma once
// Rigidbody: makes its object (and the colliders on it and its children) move under physics.
// The world reads the fields below at every physics step, so scene data and code simply write
// them; velocities are written back after each step. Forces added between two steps act in the
// next one. docs/PHYSICS.md describes the force modes and the kinematic switch.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace engine {

/// How a force or torque given to a body is applied.
enum class ForceMode {
  Force,           ///< Newtons (N·m for torque), spread over the step: Δv = F / m × dt.
  Acceleration,    ///< m/s² (rad/s²), whatever the mass: Δv = a × dt.
  Impulse,         ///< N·s (N·m·s), at once: Δv = J / m.
  VelocityChange,  ///< m/s (rad/s), at once, whatever the mass: Δv = v.
};

template <>
struct EnumNames<ForceMode> {
  static constexpr std::array<std::string_view, 4> names{"Force", "Acceleration", "Impulse", "VelocityChange"};
};

class Rigidbody : public Component {
  CONVOY_COMPONENT(Rigidbody)
  static void describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass).field("drag", &Rigidbody::drag).field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity).field("isKinematic", &Rigidbody::isKinematic);
    t.field("centerOfMass", &Rigidbody::centerOfMass);
    t.field("velocity", &Rigidbody::velocity).field("angularVelocity", &Rigidbody::angularVelocity);
  }

  float mass = 1.0f;          ///< Kilograms (values below 0.0001 count as 0.0001).
  float drag = 0.0f;          ///< Per second: each step the velocity shrinks by 1 / (1 + drag × dt).
  float angularDrag = 0.05f;  ///< Per second, the same for the turning speed.
  bool useGravity = true;     ///< Falls under the world's gravity.
  /// Frozen: moved only by code (through its transform), keeps still otherwise, ignores forces; other
  /// bodies still bump into it and triggers still report it.
  bool isKinematic = false;
  Vector3 centerOfMass;       ///< In the object's own axes (m); a low one keeps cars upright.
  Vector3 velocity;           ///< World velocity (m/s); writing it sets the body moving at the next step.
  Vector3 angularVelocity;    ///< World turning speed about each axis (rad/s).

  /// Adds a force in world axes for the next step.
  void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// Adds a force in the body's own axes (turned with the body as it is now).
  void addRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// Adds a torque in world axes (positive about +Y turns +Z towards +X).
  void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// Adds a torque about the body's own axes.
  void addRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// Adds a force in world axes acting at a world point, which also turns the body.
  void addForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode = ForceMode::Force);
  /// Pushes the body away from `centre` with `force` at the centre, falling off linearly to 0 at
  /// `radius` metres (nothing beyond it; a radius of 0 or less means no fall-off).
  void addExplosionForce(float force, const Vector3& centre, float radius, ForceMode mode = ForceMode::Force);

  /// The centre of mass in world space (m).
  Vector3 worldCenterOfMass() const;
  /// Velocity of the body's material at a world point (m/s).
  Vector3 pointVelocity(const Vector3& worldPoint) const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class BulletWorld;
  // Accumulated until the next step, in world axes.
  Vector3 force_;                  // N
  Vector3 impulse_;                // N·s
  Vector3 torque_;                 // N·m
  Vector3 angularImpulse_;         // N·m·s
  Vector3 angularAcceleration_;    // rad/s², turned into a torque with the body's inertia
  Vector3 angularVelocityChange_;  // rad/s
};

}  // namespace engine
