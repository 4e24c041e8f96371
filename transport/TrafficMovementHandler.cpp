/*
 * Turns the player's trigger reports into shared stop and go calls, and updates the turn volume
 * every frame.
 */
#include "transport/TrafficMovementHandler.h"

#include "transport/TrafficStop.h"

namespace convoy {

void TrafficMovementHandler::onTriggerEnter(engine::Collider& other) {
  if (traffic::fromPlayer(other)) traffic::stop(gameObject(), kParts);
}

// Stopping again matters: one player collider leaving calls go even while another is still inside.
void TrafficMovementHandler::onTriggerStay(engine::Collider& other) {
  if (traffic::fromPlayer(other)) traffic::stop(gameObject(), kParts);
}

void TrafficMovementHandler::onTriggerExit(engine::Collider& other) {
  if (traffic::fromPlayer(other)) traffic::go(gameObject(), kParts);
}

void TrafficMovementHandler::update() { traffic::coverTurns(gameObject(), heldInBend_); }

}  // namespace convoy
