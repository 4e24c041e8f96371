#pragma once
// Parking: a parking target. While the player's vehicle stays inside, the HUD bar fills; when it
// is full the parking counts, its prisoners may start walking and the mission moves on.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class Parking : public engine::Component {
  CONVOY_COMPONENT(Parking)
  static void describe(engine::TypeBuilder<Parking>& t) {
    t.field("last", &Parking::last).field("ParkingBar", &Parking::ParkingBar).field("criminal", &Parking::criminal);
    t.field("criminals", &Parking::criminals).field("speed", &Parking::speed);
  }

  bool last = false;                          ///< The level's final parking.
  engine::Ref<engine::GameObject> ParkingBar; ///< HUD bar; its image's fill is the progress.
  bool criminal = false;                      ///< Prisoners start walking when this parking completes.
  std::vector<engine::Ref<engine::GameObject>> criminals;  ///< Each with an animator and a LookAt.
  float speed = 0.01f;                        ///< Fill added per stay report.

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  /// The bar's fill after one report that adds `speed` to `fill` (an image clamps it to 0..1).
  static float filled(float fill, float speed);
};

}  // namespace convoy
