/*
 * Looks up the vehicle's follower and animated parts afresh on each call, so no state is kept
 * between trigger reports. A missing follower or Animation throws MissingReference with the
 * object's path.
 */
#include "transport/TrafficStop.h"

#include <string>

#include "platform/core/MissingReference.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Animation.h"

namespace convoy::traffic {
namespace {

engine::PathFollower& follower(engine::GameObject& vehicle) {
  engine::PathFollower* f = vehicle.getComponent<engine::PathFollower>();
  if (!f) throw engine::MissingReference(vehicle.path() + " (no PathFollower)");
  return *f;
}

// Parts sit two levels down: index 3 is child 3 of the vehicle's first child.
engine::Animation& part(engine::GameObject& vehicle, int index) {
  engine::GameObject& p = vehicle.child(0).child(index);
  engine::Animation* a = p.getComponent<engine::Animation>();
  if (!a) throw engine::MissingReference(p.path() + " (no Animation)");
  return *a;
}

}  // namespace

void stop(engine::GameObject& vehicle, int parts) {
  follower(vehicle).pause();
  for (int i = 0; i < parts; ++i) part(vehicle, i).Stop();
}

void go(engine::GameObject& vehicle, int parts) {
  follower(vehicle).resume();
  for (int i = 0; i < parts; ++i) {
    // Each part plays the clip set on its own component.
    engine::Animation& a = part(vehicle, i);
    a.play(a.clip);
  }
}

bool fromPlayer(const engine::Collider& other) { return other.gameObject().compareTag("Player"); }

}  // namespace convoy::traffic
