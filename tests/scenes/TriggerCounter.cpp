/*
 * Each handler bumps its own counter, but all three overwrite lastTag, so the tag alone does not
 * tell which report came last.
 */
#include "tests/scenes/TriggerCounter.h"

#include "platform/physics/Collider.h"

namespace engine {

void TriggerCounter::onTriggerEnter(Collider& other) {
  ++enters;
  lastTag = other.gameObject().tag();
}

void TriggerCounter::onTriggerStay(Collider& other) {
  ++stays;
  lastTag = other.gameObject().tag();
}

void TriggerCounter::onTriggerExit(Collider& other) {
  ++exits;
  lastTag = other.gameObject().tag();
}

}  // namespace engine
