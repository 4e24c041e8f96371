/*
 * Keeps the local position, rotation and scale as the source and derives the world values from
 * them on demand. Setters convert world input through the parent, store local values and finish in
 * changed(), which marks the subtree stale. The next world read runs refresh(), whose reads of the
 * parent bring stale ancestors up to date first. The point conversions walk the parents themselves
 * and leave the cached values alone.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::changed() {
  ++version_;
  // Descendants are stale already and need no new version: version() refreshes before it returns,
  // which leaves the chain above clean, so the next change reaches them again.
  if (stale_) return;
  stale_ = true;
  for (const auto& child : owner_.children()) child->transform().changed();
}

void Transform::refresh() const {
  // The same arithmetic, in the same order, as walking the parents on every call did.
  Transform* p = parent();
  worldPosition_ = p ? p->transformPoint(localPosition_) : localPosition_;
  worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
  worldScale_ = p ? scale(p->lossyScale(), localScale_) : localScale_;
  stale_ = false;
}

void Transform::setLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  // The stored angles no longer match, so localEulerAngles() derives them from the quaternion
  // again.
  eulerHintValid_ = false;
  changed();
}

Vector3 Transform::localEulerAngles() const {
  if (eulerHintValid_) return eulerHint_;
  return localRotation_.eulerAngles();
}

void Transform::setLocalEulerAngles(const Vector3& d) {
  localRotation_ = Quaternion::euler(d);
  // One rotation has several Euler triples, so the one given is kept; wrapped, -90 reads back as
  // 270.
  eulerHint_ = {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)};
  eulerHintValid_ = true;
  changed();
}

void Transform::setPosition(const Vector3& world) {
  Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
  changed();
}

void Transform::setRotation(const Quaternion& q) {
  Transform* p = parent();
  // World is parent times local, so the parent's inverse goes on the left.
  setLocalRotation(p ? p->rotation().inverse() * q : q);
}

Vector3 Transform::eulerAngles() const {
  if (!parent()) return localEulerAngles();
  return rotation().eulerAngles();
}

void Transform::setEulerAngles(const Vector3& d) {
  if (!parent()) {
    setLocalEulerAngles(d);
    return;
  }
  setRotation(Quaternion::euler(d));
}

void Transform::translate(const Vector3& delta, Space space) {
  Vector3 worldDelta = space == Space::Self ? rotation() * delta : delta;
  setPosition(position() + worldDelta);
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion turn = Quaternion::euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left.
    setLocalRotation(localRotation_ * turn);
  } else {
    Quaternion world = rotation();
    setRotation(turn * world);
  }
}

void Transform::rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion turn = Quaternion::angleAxis(degrees, axis);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  // Within about 1e-6 of the target there is no usable direction, so the rotation stays.
  if (dir.lengthSquared() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(dir, worldUp));
}

Vector3 Transform::transformPoint(const Vector3& local) const {
  // Scale, then rotate, then move: unrotated, x = 1 with scale 2 and position 5 gives 7.
  Vector3 p = localRotation_ * scale(localScale_, local) + localPosition_;
  Transform* par = parent();
  return par ? par->transformPoint(p) : p;
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
  Transform* par = parent();
  Vector3 inParent = par ? par->inverseTransformPoint(world) : world;
  Vector3 p = localRotation_.inverse() * (inParent - localPosition_);
  // A zero scale loses its axis, so that coordinate comes back as 0.
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

}  // namespace engine
