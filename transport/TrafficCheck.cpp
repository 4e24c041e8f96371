/*
 * Walks a scene's object trees and tests each object that carries one of the two traffic scripts
 * against what traffic::stop and traffic::go look up during play. checkTraffic picks the vehicles
 * and passes the script's own part count; checkVehicle appends an issue for each gap. Problems are
 * collected rather than thrown, so one run can list the gaps of several vehicles.
 */
#include "transport/TrafficCheck.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animation.h"
#include "transport/TrafficMovementHandler.h"
#include "transport/trafficcarScript.h"

namespace convoy {
namespace {

using engine::GameObject;

// Parents are visited before their children, and inactive objects are not left out.
void forEachObject(GameObject& o, const std::function<void(GameObject&)>& visit) {
  visit(o);
  for (const auto& c : o.children()) forEachObject(*c, visit);
}

void checkVehicle(GameObject& car, int parts, const std::string& type, const std::string& file,
                  engine::SceneReport& report) {
  auto problem = [&](const std::string& message) { report.issues.push_back({file, car.path(), type + ": " + message}); };
  engine::PathFollower* follower = car.getComponent<engine::PathFollower>();
  if (!follower) problem("no PathFollower on the same object");
  else if (follower->waypointCount() < 2) problem("its PathFollower has fewer than two waypoints");
  engine::Rigidbody* body = car.getComponent<engine::Rigidbody>();
  // A missing body and a dynamic one give the same message.
  if (!body || !body->isKinematic) problem("needs a kinematic Rigidbody, moved by its path");
  if (car.childCount() == 0) {
    problem("no first child holding the animated parts");
  } else {
    GameObject& animated = car.child(0);
    for (int i = 0; i < parts; ++i) {
      // Stops at the first missing index, since the later ones are missing too: with 7 children
      // and 10 parts, child 7 is named once.
      if (static_cast<std::size_t>(i) >= animated.childCount()) {
        problem(animated.path() + " has no child " + std::to_string(i) + " (" + std::to_string(parts) +
                " animated parts)");
        break;
      }
      if (!animated.child(static_cast<std::size_t>(i)).getComponent<engine::Animation>()) {
        problem(animated.child(static_cast<std::size_t>(i)).path() + " has no Animation");
      }
    }
  }
  bool volume = false;
  // One walk answers two questions: whether a trigger collider exists anywhere in the vehicle, and
  // which of its objects carry the Player tag.
  forEachObject(car, [&](GameObject& o) {
    if (o.compareTag("Player")) problem(o.path() + " is tagged Player; parkings and the water would take it for the player");
    for (const auto& c : o.components()) {
      if (auto* collider = dynamic_cast<engine::Collider*>(c.get()); collider && collider->isTrigger) volume = true;
    }
  });
  if (!volume) problem("no trigger collider: nothing would stop it for the player");
}

}  // namespace

void checkTraffic(engine::Engine&, const engine::Scene& scene, const std::string& file, engine::SceneReport& report) {
  for (const auto& root : scene.roots()) {
    forEachObject(*root, [&](GameObject& o) {
      // The two tests are independent, so an object with both scripts is checked against both part
      // counts.
      if (o.getComponent<trafficcarScript>()) checkVehicle(o, trafficcarScript::kParts, "trafficcarScript", file, report);
      if (o.getComponent<TrafficMovementHandler>()) {
        checkVehicle(o, TrafficMovementHandler::kParts, "TrafficMovementHandler", file, report);
      }
    });
  }
}

}  // namespace convoy
