#pragma once
// VehicleTrail: what a driven vehicle leaves behind it in the air. Exhaust puffs from behind its
// rear wheels while its engine pulls (more when it pulls hard from slow), and dust thrown up by
// its rear wheels where they roll fast over earth or grass: off the roads of the map's road
// graph. Both are effects of the engine's (platform/render/Effects.h), asked for a few times a
// second of game time, so a paused or stopped vehicle leaves nothing new.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace engine {
class CarController;
}

namespace convoy {

class VehicleTrail : public engine::Component {
  CONVOY_COMPONENT(VehicleTrail)
  static void describe(engine::TypeBuilder<VehicleTrail>& t) {
    t.field("exhaust", &VehicleTrail::exhaust).field("roadHalfWidth", &VehicleTrail::roadHalfWidth);
    t.field("dustSpeed", &VehicleTrail::dustSpeed);
  }

  /// Where the exhaust leaves, in the vehicle's own space; zero: just behind and beside the rear
  /// wheel on the right.
  engine::Vector3 exhaust;
  float roadHalfWidth = 4.0f;  ///< Nearer a road link's line than this, a wheel is on the road (m).
  float dustSpeed = 4.0f;      ///< Slower than this (m/s) the wheels throw up no dust.

  void start() override;
  void update() override;

  /// The squared distance across the ground from `at` to the nearest of `links` (pairs of ends).
  static float toNearestLink(const std::vector<engine::Vector3>& links, const engine::Vector3& at);

 private:
  engine::CarController* car();

  std::vector<engine::Vector3> links_;  // the land road links' ends, two by two
  float exhaustLeft_ = 0.0f;
  float dustLeft_ = 0.0f;
};

}  // namespace convoy
