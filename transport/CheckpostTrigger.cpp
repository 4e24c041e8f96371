/*
 * Counts "Player" colliders to decide when the barrier clips play, on the Animation that start()
 * looks up.
 */
#include "transport/CheckpostTrigger.h"

#include "platform/physics/Collider.h"

namespace convoy {

void CheckpostTrigger::start() {
  Anim.setFieldName("Anim");
  Anim = CheckpostTriger->getComponent<engine::Animation>();
}

void CheckpostTrigger::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (inside++ == 0) Anim->Play("CheckpostAnim");
}

void CheckpostTrigger::onTriggerExit(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // Held at zero: a negative count would make the next entry skip the opening clip.
  inside = inside > 0 ? inside - 1 : 0;
  if (inside == 0) Anim->Play("ChekpostCloseAnim");
}

}  // namespace convoy
