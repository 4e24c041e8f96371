/*
 * Sets off a charge once its clock, seen above zero in an earlier update, reads zero or less.
 */
#include "shooting/Bomb.h"

#include "levelplay/TimeScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Effects.h"

namespace convoy {

void Bomb::GoOff() {
  engine().effects().emit(engine::EffectKind::Explosion, transform().position() + engine::Vector3{0, 0.4f, 0});
  engine().effects().emit(engine::EffectKind::Burning, transform().position());
  gameObject().setActive(false);
}

void Bomb::update() {
  const TimeScript& clock = *timer;
  if (clock.TimerVal > 0.0f) {
    // Nothing here clears it: readings of 0, 5, 0 go off at the last.
    armed_ = true;
  } else if (armed_) {
    GoOff();
  }
}

}  // namespace convoy
