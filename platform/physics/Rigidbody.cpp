/*
 * Sorts each push into running sums by kind, so calls between steps add up. The relative,
 * off-centre and explosion variants turn their input into world axes or a direction and then go
 * through the basic calls, so the mode rules stay in one place for the linear part.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"

namespace engine {

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
  float m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    // Multiplied by the mass so that dividing by it later restores the acceleration: 3 m/s² on 2
    // kg is stored as 6 N.
    case ForceMode::Acceleration: force_ += force * m; break;
    case ForceMode::Impulse: impulse_ += force; break;
    case ForceMode::VelocityChange: impulse_ += force * m; break;
  }
}

void Rigidbody::addRelativeForce(const Vector3& force, ForceMode mode) {
  addForce(transform().rotation() * force, mode);
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    // Kept apart from `torque_` because converting it takes the body's inertia, which is not at
    // hand here.
    case ForceMode::Acceleration: angularAcceleration_ += torque; break;
    case ForceMode::Impulse: angularImpulse_ += torque; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += torque; break;
  }
}

void Rigidbody::addRelativeTorque(const Vector3& torque, ForceMode mode) {
  addTorque(transform().rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
  addForce(force, mode);
  // The turning part, as a torque of the same kind (per-mass modes scale with the mass here).
  float m = std::max(mass, 1e-4f);
  // Lever arm from the centre of mass; a force whose line passes through that centre adds no
  // turning.
  Vector3 arm = point - worldCenterOfMass();
  switch (mode) {
    case ForceMode::Force: torque_ += cross(arm, force); break;
    // A real torque, so the inertia still counts: 3 m/s² on 2 kg, 2 m off centre at right angles,
    // gives 12 N·m.
    case ForceMode::Acceleration: torque_ += cross(arm, force * m); break;
    case ForceMode::Impulse: angularImpulse_ += cross(arm, force); break;
    case ForceMode::VelocityChange: angularImpulse_ += cross(arm, force * m); break;
  }
}

void Rigidbody::addExplosionForce(float force, const Vector3& centre, float radius, ForceMode mode) {
  Vector3 away = worldCenterOfMass() - centre;
  float distance = away.length();
  if (radius > 0.0f && distance > radius) return;
  // Force 100 at 2 m with radius 8 gives 75; the radius check also avoids dividing by zero.
  float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
  // A body exactly at the centre is thrown straight up.
  Vector3 direction = distance > 1e-6f ? away / distance : Vector3::up();
  addForce(direction * strength, mode);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // The offset is not scaled: the world builds the body the same way.
  return transform().position() + transform().rotation() * centerOfMass;
}

Vector3 Rigidbody::pointVelocity(const Vector3& worldPoint) const {
  // Turning at 2 rad/s about +Y adds 6 m/s along -Z at a point 3 m out along +X.
  return velocity + cross(angularVelocity, worldPoint - worldCenterOfMass());
}

void Rigidbody::onEnable() {
  if (BulletWorld* world = BulletWorld::of(engine())) world->addBody(*this);
}

void Rigidbody::onDisable() {
  if (BulletWorld* world = BulletWorld::of(engine())) world->removeBody(*this);
}

}  // namespace engine
