#pragma once
// PathFollower: moves its object along a path of waypoints at a steady speed of game time. The
// object starts where it stands and heads for the first waypoint; at the last one it either stops
// there or, with `loop`, heads for the first again. Each arrival at the last waypoint runs
// `onPathEnd`. Pause stops it where it is; resume carries on from there towards the same waypoint.
// A traffic car with a kinematic Rigidbody is carried along by the physics too.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace engine {

class PathFollower : public Component {
  CONVOY_COMPONENT(PathFollower)
  static void describe(TypeBuilder<PathFollower>& t) {
    t.field("waypoints", &PathFollower::waypoints).field("points", &PathFollower::points);
    t.field("speed", &PathFollower::speed).field("loop", &PathFollower::loop);
    t.field("faceForward", &PathFollower::faceForward).field("playOnStart", &PathFollower::playOnStart);
    t.field("turnSpeed", &PathFollower::turnSpeed);
    t.field("onPathEnd", &PathFollower::onPathEnd);
    t.op("Pause", &PathFollower::pause).op("Resume", &PathFollower::resume).op("Restart", &PathFollower::restart);
  }

  std::vector<Ref<GameObject>> waypoints;  ///< The path's corners in order (their world positions, read as it goes).
  std::vector<Vector3> points;             ///< World points (m), used when there are no waypoint objects.
  float speed = 10.0f;                     ///< Metres per second of game time.
  bool loop = false;                       ///< After the last waypoint head for the first again.
  bool faceForward = true;                 ///< Turn to face the way it moves.
  /// How fast it turns to face the way it moves, degrees per second of game time; 0 turns at once.
  /// A kinematic body that turns at once sweeps through whatever stands beside it.
  float turnSpeed = 0.0f;
  bool playOnStart = true;                 ///< Moves from the start; otherwise waits for resume().
  SceneEvent onPathEnd;                    ///< Runs on each arrival at the last waypoint.

  /// Stops where it is.
  void pause() { paused_ = true; }
  /// Carries on from where it stands (also after the end: it then stays, as there is nowhere to go).
  void resume() { paused_ = false; }
  /// Heads for the first waypoint again from where it stands, and moves.
  void restart();
  bool isPaused() const { return paused_; }
  /// Stopped at the last waypoint (never when looping).
  bool finished() const { return finished_; }
  /// Index of the waypoint it is heading for.
  std::size_t targetIndex() const { return target_; }
  /// Number of waypoints (objects, or else points).
  std::size_t waypointCount() const;

  void start() override;
  void update() override;

 private:
  Vector3 waypoint(std::size_t index) const;

  std::size_t target_ = 0;
  bool paused_ = false;
  bool finished_ = false;
};

}  // namespace engine
