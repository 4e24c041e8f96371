/*
 * Turns an object's local Euler angles over time, with one component per object holding all its
 * tweens. begin() works out a track for each named axis and takes that axis from older tweens, so
 * no two tweens write the same one. update() adds the frame's time, and apply() writes the angles
 * and drops finished tweens.
 */
#include "platform/tween/RotationTween.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"

namespace engine {
namespace {

float component(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
void setComponent(Vector3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

/// `to` moved by whole turns to lie within half a turn of `from`.
float nearestTurn(float from, float to) {
  // From 350 to 10: fmod gives -340, which becomes 20, so the result is 370. Exactly half a turn
  // either way comes out as +180.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta <= -180.0f) delta += 360.0f;
  return from + delta;
}

}  // namespace

RotationTween& RotationTween::on(GameObject& object) {
  if (auto* existing = object.getComponent<RotationTween>()) return *existing;
  return object.addComponent<RotationTween>();
}

void RotationTween::rotateTo(GameObject& object, const EulerAngles& angles, float seconds, Ease curve) {
  on(object).begin(angles, seconds, curve, false);
}

void RotationTween::rotateFrom(GameObject& object, const EulerAngles& angles, float seconds, Ease curve) {
  on(object).begin(angles, seconds, curve, true);
}

void RotationTween::begin(const EulerAngles& angles, float seconds, Ease curve, bool from) {
  const std::optional<float>* wanted[3] = {&angles.x, &angles.y, &angles.z};
  Vector3 now = transform().localEulerAngles();
  Tween tween;
  tween.duration = seconds > 0.0f ? seconds : 0.0f;
  tween.curve = curve;
  for (int axis = 0; axis < 3; ++axis) {
    if (!wanted[axis]->has_value()) continue;
    // The newest tween owns this component from now on.
    for (Tween& older : tweens_) older.tracks[axis].reset();
    float current = component(now, axis);
    float target = **wanted[axis];
    Track track;
    if (from) {
      track.from = target;
      // The end is shifted here, not the start: jumping to 10 from 350 runs from 10 to -10.
      track.to = nearestTurn(target, current);
      setComponent(now, axis, target);
    } else {
      track.from = current;
      track.to = nearestTurn(current, target);
    }
    tween.tracks[axis] = track;
  }
  // A tween left without axes would keep running() true until its time ran out.
  std::erase_if(tweens_, [](const Tween& t) {
    return !t.tracks[0] && !t.tracks[1] && !t.tracks[2];
  });
  if (from) transform().setLocalEulerAngles(now);
  tweens_.push_back(tween);
  // A zero duration counts as done at once, so apply() writes the target now and never divides by
  // it.
  if (tween.duration == 0.0f) apply();
}

void RotationTween::update() {
  float dt = engine().time().deltaTime();
  for (Tween& t : tweens_) t.elapsed += dt;
  apply();
}

void RotationTween::apply() {
  if (tweens_.empty()) return;
  // Starting from the live angles leaves axes without a track as they are.
  Vector3 angles = transform().localEulerAngles();
  for (const Tween& t : tweens_) {
    bool done = t.elapsed >= t.duration;
    float progress = done ? 1.0f : ease(t.curve, t.elapsed / t.duration);
    for (int axis = 0; axis < 3; ++axis) {
      if (!t.tracks[axis]) continue;
      const Track& track = *t.tracks[axis];
      setComponent(angles, axis, done ? track.to : track.from + (track.to - track.from) * progress);
    }
  }
  transform().setLocalEulerAngles(angles);
  std::erase_if(tweens_, [](const Tween& t) { return t.elapsed >= t.duration; });
}

}  // namespace engine
