/*
 * Uses the fill of the bar's image as the progress store: stay reports raise it, an exit clears
 * it, and the first report that finds it full completes the parking. Completion freezes the body,
 * starts the walkers, tells LevelsArchitecture, then empties the bar and switches this object off.
 */
#include "transport/Parking.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "transport/LevelsArchitecture.h"
#include "transport/LookAt.h"

namespace convoy {
namespace {

// Throws MissingReference when the bar has no image, so callers need no null test.
engine::Image& barImage(engine::GameObject& bar) {
  engine::Image* image = bar.getComponentInChildren<engine::Image>(true);
  if (!image) throw engine::MissingReference("ParkingBar (no image)");
  return *image;
}

}  // namespace

float Parking::filled(float fill, float add) { return std::clamp(fill + add, 0.0f, 1.0f); }

void Parking::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  ParkingBar->setActive(true);
}

void Parking::onTriggerExit(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  ParkingBar->setActive(false);
  barImage(*ParkingBar).fillAmount = 0.0f;
}

void Parking::onTriggerStay(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  engine::Image& bar = barImage(*ParkingBar);
  if (bar.fillAmount != 1.0f) {
    bar.fillAmount = filled(bar.fillAmount, speed);
    return;
  }
  engine::GameObject& vehicle = other.gameObject();
  engine::Rigidbody* body = vehicle.getComponent<engine::Rigidbody>();
  // Held kinematic while the walkers start and Parking_Done runs; the last line of this method
  // releases it.
  if (body) body->isKinematic = true;
  if (criminal) {
    for (auto& walker : criminals) {
      engine::Animator* animator = walker->getComponent<engine::Animator>();
      if (!animator) throw engine::MissingReference(walker->path() + " (no animator)");
      animator->setEnabled(true);
      LookAt* lookAt = walker->getComponent<LookAt>();
      if (!lookAt) throw engine::MissingReference(walker->path() + " (no LookAt)");
      lookAt->StartWalking();
    }
  }
  LevelsArchitecture::larch->Parking_Done(last);
  bar.fillAmount = 0.0f;
  ParkingBar->setActive(false);
  gameObject().setActive(false);
  if (body) body->isKinematic = false;
}

}  // namespace convoy
