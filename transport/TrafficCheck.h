#pragma once
// TrafficCheck: the traffic part of `convoy --check-scenes`. The traffic components look up their
// path follower and their animated parts at the first report and check nothing, so a traffic
// vehicle whose data lacks one fails only when a player drives up to it. For each
// trafficcarScript and TrafficMovementHandler this reports, with the file and the object's path:
//
//   - a PathFollower on the same object, with at least two waypoints;
//   - a kinematic Rigidbody (the follower moves it; a dynamic one would fall or be pushed away);
//   - the animated parts (children 0 to n - 1 of the first child, each with an Animation);
//   - a trigger collider on the vehicle (its stop volume), and that the vehicle is not tagged
//     "Player" anywhere (the parkings and the water would take it for the player's vehicle).

#include <string>

namespace engine {
class Engine;
class Scene;
struct SceneReport;
}  // namespace engine

namespace convoy {

void checkTraffic(engine::Engine& engine, const engine::Scene& scene, const std::string& file,
                  engine::SceneReport& report);

}  // namespace convoy
