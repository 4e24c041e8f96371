#pragma once
// The engine's view of the physics simulation: stepped once per fixed step, told when objects come
// and go, and asked to move bodies that scripts teleport.

namespace engine {

class GameObject;
struct Quaternion;
struct Vector3;

class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;
  /// Advances the simulation by `dt` seconds and delivers trigger and contact reports.
  virtual void step(float dt) = 0;
  /// Puts an object's body (if it has one) at a new pose, with its motion stopped.
  virtual void teleport(GameObject& object, const Vector3& position, const Quaternion& rotation) = 0;
  /// The object is about to be destroyed or deactivated: forget its bodies and end its reports.
  virtual void objectDeactivated(GameObject& object) = 0;
};

}  // namespace engine
