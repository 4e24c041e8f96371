#pragma once
// Bomb: one of the charges the prisoners plant in the shooting levels. When the level's clock
// runs out with it still there, it goes off: an explosion where it stands, and the charge is
// gone. A clock that never ran (before the level starts it reads 0) sets nothing off.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class TimeScript;

class Bomb : public engine::Component {
  CONVOY_COMPONENT(Bomb)
  static void describe(engine::TypeBuilder<Bomb>& t) { t.field("timer", &Bomb::timer).op("GoOff", &Bomb::GoOff); }

  engine::Ref<TimeScript> timer;  ///< The level's clock.

  void GoOff();
  void update() override;

 private:
  bool armed_ = false;  // the clock has run while the bomb was there
};

}  // namespace convoy
