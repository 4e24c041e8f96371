/*
 * Answers a trigger contact with a death clip and a sound, then removes the object in a delayed
 * sequence.
 */
#include "shooting/CivillianHitTriger.h"

#include "platform/core/Engine.h"
#include "platform/ui/Animation.h"

namespace convoy {

void CivillianHitTriger::onTriggerEnter(engine::Collider& /*other*/) {
  if (!gameObject().compareTag("Soldier")) return;
  engine::Animation* animation = gameObject().getComponentInChildren<engine::Animation>();
  // Checked first: without an Animation no sound plays and no removal is scheduled.
  if (!animation) throw engine::MissingReference("Animation on " + gameObject().path());
  animation->play("death");
  HitSound->play();
  startSequence(DestroyChar());
}

engine::Sequence CivillianHitTriger::DestroyChar() {
  co_await engine::wait(2.5f);
  engine().destroy(gameObject());
}

}  // namespace convoy
