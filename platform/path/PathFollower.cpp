/*
 * Spends each frame's travel distance along the path, then turns the object towards its latest
 * movement. target_ carries progress between frames, while paused_ and finished_ halt update().
 * onPathEnd runs inside the movement loop, so a handler can pause or restart the journey
 * mid-frame.
 */
#include "platform/path/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"

namespace engine {

std::size_t PathFollower::waypointCount() const { return waypoints.empty() ? points.size() : waypoints.size(); }

Vector3 PathFollower::waypoint(std::size_t index) const {
  if (waypoints.empty()) return points[index];
  return waypoints[index].require().transform().position();
}

void PathFollower::start() { paused_ = !playOnStart; }

void PathFollower::restart() {
  target_ = 0;
  finished_ = false;
  paused_ = false;
}

void PathFollower::update() {
  const std::size_t count = waypointCount();
  if (paused_ || finished_ || count == 0) return;
  Transform& t = transform();
  Vector3 position = t.position();
  Vector3 heading;
  // Distance left to travel this frame: at speed 10 and 0.1 s it is 1 m, so a waypoint 0.4 m away
  // leaves 0.6 m for the next leg.
  float budget = speed * engine().time().deltaTime();
  // Each waypoint is passed at most once per frame, so a path of coincident points cannot spin.
  for (std::size_t passed = 0; budget > 0.0f && passed <= count; ++passed) {
    if (target_ >= count) target_ = 0;
    Vector3 goal = waypoint(target_);
    Vector3 toGoal = goal - position;
    float left = toGoal.length();
    if (left > budget) {
      heading = toGoal;
      position += toGoal / left * budget;
      break;
    }
    if (left > 1e-6f) heading = toGoal;
    position = goal;
    budget -= left;
    if (++target_ < count) continue;
    if (loop) {
      target_ = 0;
    } else {
      target_ = count - 1;
      finished_ = true;
    }
    // Position and state are settled before the event, so handlers see the object at the last
    // waypoint.
    t.setPosition(position);
    onPathEnd.invoke();
    if (finished_ || paused_) break;
  }
  t.setPosition(position);
  if (faceForward && heading.lengthSquared() > 1e-10f) {
    Quaternion facing = Quaternion::lookRotation(heading);
    if (turnSpeed > 0.0f) {
      Quaternion now = t.rotation();
      // q and -q are the same rotation, hence abs; min keeps rounding from pushing acos out of its
      // domain.
      float c = std::min(1.0f, std::abs(dot(now, facing)));
      float apart = 2.0f * std::acos(c) * 180.0f / 3.14159265f;  // degrees between the two
      float step = turnSpeed * engine().time().deltaTime();
      if (apart > step) facing = slerp(now, facing, step / apart);
    }
    t.setRotation(facing);
  }
}

}  // namespace engine
