/*
 * Holds the traffic vehicle while a player collider is in its trigger and lets it go on exit; the
 * callbacks pass object and part count to the shared traffic helpers.
 */
#include "transport/trafficcarScript.h"

#include "transport/TrafficStop.h"

namespace convoy {

void trafficcarScript::onTriggerEnter(engine::Collider& other) {
  if (traffic::fromPlayer(other)) traffic::stop(gameObject(), kParts);
}

void trafficcarScript::onTriggerStay(engine::Collider& other) {
  if (traffic::fromPlayer(other)) traffic::stop(gameObject(), kParts);
}

void trafficcarScript::onTriggerExit(engine::Collider& other) {
  if (traffic::fromPlayer(other)) traffic::go(gameObject(), kParts);
}

void trafficcarScript::update() { traffic::coverTurns(gameObject(), heldInBend_); }

}  // namespace convoy
