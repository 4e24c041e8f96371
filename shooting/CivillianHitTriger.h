#pragma once
// CivillianHitTriger: a character (tagged "Soldier") that is hit falls dead: anything entering
// its trigger volume (a shot's hit mark, say) plays its "death" clip and `HitSound`, and 2.5 s of
// game time later the character is gone.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class CivillianHitTriger : public engine::Component {
  CONVOY_COMPONENT(CivillianHitTriger)
  static void describe(engine::TypeBuilder<CivillianHitTriger>& t) {
    t.field("HitSound", &CivillianHitTriger::HitSound);
  }

  engine::Ref<engine::AudioSource> HitSound;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence DestroyChar();
};

}  // namespace convoy
