#pragma once
// TireRotation: spins a wheel mesh about its own X axis, at a fixed rate while its vehicle follows
// a path, otherwise at the rate of a physics wheel (negative rates turn it backwards).

#include "platform/car/CarWheel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class TireRotation : public engine::Component {
  CONVOY_COMPONENT(TireRotation)
  static void describe(engine::TypeBuilder<TireRotation>& t) {
    t.field("Wheel", &TireRotation::Wheel).field("OnWayPoint", &TireRotation::OnWayPoint);
    t.field("SpeedOfTireRot", &TireRotation::SpeedOfTireRot);
    t.op("StopWayPoint", &TireRotation::StopWayPoint);
  }

  engine::Ref<engine::CarWheel> Wheel;  ///< Rate source once the vehicle leaves its path.
  bool OnWayPoint = false;              ///< Following a path: spin at SpeedOfTireRot.
  float SpeedOfTireRot = 150.0f;        ///< Revolutions per minute while on the path.

  /// The vehicle has left its path; from now on the physics wheel sets the rate.
  void StopWayPoint() { OnWayPoint = false; }

  /// Degrees per second for a rate in revolutions per minute.
  static float degreesPerSecond(float rpm) { return rpm / 60.0f * 360.0f; }

  void update() override;
};

}  // namespace convoy
