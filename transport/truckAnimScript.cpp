/*
 * A collider tagged Player switches on both linked objects and uses up the trigger; any other
 * collider is only logged.
 */
#include "transport/truckAnimScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace convoy {

void truckAnimScript::onTriggerEnter(engine::Collider& other) {
  engine::Log::info("truckAnimScript: " + other.gameObject().name() + " entered");
  if (!other.gameObject().compareTag("Player")) return;
  engine::Log::info("truckAnimScript: the player's vehicle is on the ramp");
  Ramp->setActive(true);
  SliderPlane->setActive(true);
  // Destroys the whole game object, so other components on it go too.
  engine().destroy(gameObject());
}

}  // namespace convoy
