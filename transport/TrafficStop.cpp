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

// A leg that bends off the one before by more than this (degrees) is part of a turn.
constexpr float kBend = 5.0f;
// Metres short of a bend at which the turn volume comes on, so that a player beside the turn is
// waited for before the vehicle starts to swing round.
constexpr float kBeforeBend = 6.0f;
// Metres past a bend that the volume stays on: the tail is still swinging in.
constexpr float kAfterBend = 4.0f;

bool bends(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
  engine::Vector3 in = b - a, out = c - b;
  in.y = out.y = 0.0f;
  if (in.lengthSquared() < 1e-8f || out.lengthSquared() < 1e-8f) return false;
  return dot(in.normalized(), out.normalized()) < std::cos(kBend / 57.2957795f);
}

}  // namespace

void coverTurns(engine::GameObject& vehicle, bool& heldInBend) {
  engine::GameObject* zone = vehicle.findChild("TurnZone");
  engine::PathFollower* f = vehicle.getComponent<engine::PathFollower>();
  engine::Collider* volume = zone ? zone->getComponent<engine::Collider>() : nullptr;
  if (!volume || !f) return;
  const std::size_t n = f->points.size();
  if (n < 3 || !f->waypoints.empty()) return;
  const std::size_t target = f->targetIndex() % n;
  auto at = [&](std::size_t i) { return f->points[i % n]; };
  const engine::Vector3 here = vehicle.transform().position();
  auto bendNear = [&](std::size_t i, float within) {  // the path bends at point i, within reach
    engine::Vector3 to = at(i) - here;
    to.y = 0.0f;
    return to.length() < within && bends(at(i + n - 1), at(i), at(i + 1));
  };
  // In a bend: swinging round since the last point. About to turn: the next point starts a bend.
  const bool inBend = bendNear(target + n - 1, kAfterBend);
  const bool aboutTo = bendNear(target, kBeforeBend);
  // It looks before it turns, and once it stands in the bend (the stop volume ahead, say) it looks
  // again before it swings on: the volume stays on for the frame after it was let go, so that a
  // player still in it stops it again. Swinging round, it does not stop half-way, where it would
  // block both lanes.
  bool on = aboutTo && !inBend;
  if (f->isPaused() && (inBend || aboutTo)) {
    on = heldInBend = true;
  } else if (heldInBend) {
    on = volume->enabled();
    heldInBend = false;
  }
  if (volume->enabled() != on) volume->setEnabled(on);
}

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
