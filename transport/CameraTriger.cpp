/*
 * Writes one fixed pair of distance and height into the camera on entry and another on exit,
 * ignoring colliders not tagged Player.
 */
#include "transport/CameraTriger.h"

#include "platform/physics/Collider.h"

namespace convoy {

void CameraTriger::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  zevCamera->distance = 5.0f;
  zevCamera->height = 1.5f;
}

void CameraTriger::onTriggerExit(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  zevCamera->distance = 10.0f;
  zevCamera->height = 5.0f;
}

}  // namespace convoy
