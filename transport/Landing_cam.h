#pragma once
// Landing_cam: A camera shown while the player's vehicle is inside.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class Landing_cam : public engine::Component {
  CONVOY_COMPONENT(Landing_cam)
  static void describe(engine::TypeBuilder<Landing_cam>& t) { t.field("Landingcam", &Landing_cam::Landingcam); }

  engine::Ref<engine::GameObject> Landingcam;

  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace convoy
