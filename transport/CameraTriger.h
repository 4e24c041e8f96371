#pragma once
// CameraTriger: brings the chase camera close while the player's vehicle is inside (a tight spot)
// and puts it back to its usual distance when it leaves.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/car/CarCamera.h"

namespace convoy {

class CameraTriger : public engine::Component {
  CONVOY_COMPONENT(CameraTriger)
  static void describe(engine::TypeBuilder<CameraTriger>& t) {
    t.field("zevCamera", &CameraTriger::zevCamera).field("tempDistance", &CameraTriger::tempDistance);
    t.field("tempHeight", &CameraTriger::tempHeight);
  }

  engine::Ref<engine::CarCamera> zevCamera;
  float tempDistance = 0.0f;  ///< Kept with the level data; the values used are fixed.
  float tempHeight = 0.0f;

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace convoy
