/*
 * Switches the camera object on at every stay call and off on exit, so another script's switch-off
 * lasts only until the next stay.
 */
#include "transport/Landing_cam.h"

#include "platform/physics/Collider.h"

namespace convoy {

void Landing_cam::onTriggerStay(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) Landingcam->setActive(true);
}

void Landing_cam::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) Landingcam->setActive(false);
}

}  // namespace convoy
