#pragma once
// The stop-and-go rule shared by the traffic vehicles: a "Player" collider in the vehicle's stop
// volume pauses its path follower and stops the animated parts under its first child; leaving lets
// both go again. Nothing here counts colliders: every stay re-applies the stop, so a second vehicle
// still inside stops the traffic again at the next physics step after the first one has left.

#include "platform/core/GameObject.h"

namespace engine {
class Collider;
}

namespace convoy::traffic {

/// Pauses the follower on `vehicle` and stops parts 0 to parts - 1 of its first child.
void stop(engine::GameObject& vehicle, int parts);
/// Resumes the follower on `vehicle` and plays parts 0 to parts - 1 of its first child.
void go(engine::GameObject& vehicle, int parts);
/// The report comes from the player's vehicle.
bool fromPlayer(const engine::Collider& other);
/// Switches on the vehicle's turn volume (the collider of its child "TurnZone") as its follower
/// comes up to a bend and while it stands in one, and off on the straight and while it swings round.
/// The stop volume ahead of the bonnet does not cover the lane a turning vehicle sweeps into.
/// `heldInBend` is the caller's own, kept from one frame to the next.
void coverTurns(engine::GameObject& vehicle, bool& heldInBend);

}  // namespace convoy::traffic
