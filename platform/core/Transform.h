#pragma once
// Position, rotation and scale of a scene object, relative to its parent.

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace engine {

class GameObject;

/// Whether a move or a turn is expressed in the object's own axes or the world's.
enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  /// The parent's transform, or null at a root.
  Transform* parent() const;

  const Vector3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& p) { localPosition_ = p; }
  const Quaternion& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s) { localScale_ = s; }

  /// Local Euler angles in degrees, each in [0, 360). Angles that were set are read back as set
  /// (normalised) until the rotation is changed some other way.
  Vector3 localEulerAngles() const;
  void setLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void setPosition(const Vector3& p);
  Quaternion rotation() const;
  void setRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void setEulerAngles(const Vector3& degrees);
  /// Product of the scales up the hierarchy (ignores skew).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  /// Moves by `delta`, given in the object's own axes (Self) or the world's.
  void translate(const Vector3& delta, Space space = Space::Self);
  /// Turns by Euler angles in degrees about the object's own axes (Self) or the world's.
  void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  /// Turns by `degrees` about `axis`, given in the object's own axes (Self) or the world's.
  void rotate(const Vector3& axis, float degrees, Space space);
  /// Turns the object so that its forward points at `target`, its up towards `worldUp`.
  void lookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

  Vector3 transformPoint(const Vector3& local) const;
  Vector3 inverseTransformPoint(const Vector3& world) const;
  Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(const Vector3& world) const { return rotation().inverse() * world; }

 private:
  GameObject& owner_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  // The Euler angles last set, valid while the rotation has not changed otherwise.
  Vector3 eulerHint_;
  bool eulerHintValid_ = true;
};

}  // namespace engine
