#pragma once
// Position, rotation and scale of a scene object, relative to its parent. The world position,
// rotation and scale are worked out once and kept until this transform or one above it changes
// (a change marks the whole subtree below as stale, stopping where it is stale already).

#include <cstdint>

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
  void setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    changed();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s) {
    localScale_ = s;
    changed();
  }

  /// Local Euler angles in degrees, each in [0, 360). Angles that were set are read back as set
  /// (normalised) until the rotation is changed some other way.
  Vector3 localEulerAngles() const;
  void setLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const {
    if (stale_) refresh();
    return worldPosition_;
  }
  void setPosition(const Vector3& p);
  Quaternion rotation() const {
    if (stale_) refresh();
    return worldRotation_;
  }
  void setRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void setEulerAngles(const Vector3& degrees);
  /// Product of the scales up the hierarchy (ignores skew).
  Vector3 lossyScale() const {
    if (stale_) refresh();
    return worldScale_;
  }
  /// A number that changes whenever this transform or one above it is set (to the same value
  /// too) or the object moves to another parent: what a renderer compares to know it has not
  /// moved.
  uint64_t version() const {
    if (stale_) refresh();
    return version_;
  }
  /// Marks the world values of this transform and everything below it as stale.
  void changed();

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
  // The world values, while not stale. Clean implies every parent clean, so stale implies
  // everything below stale: a change need go no further down than the first stale transform.
  void refresh() const;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_;
  mutable bool stale_ = true;
  uint64_t version_ = 1;
};

}  // namespace engine
