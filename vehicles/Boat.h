#pragma once
// Boat: bobs and rolls a floating object. Every physics step it sets the object's height to a sine
// wave about its starting height and its roll to a second wave 1.5 radians ahead; it leaves the
// horizontal position, pitch and heading to whatever else moves the object.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class Boat : public engine::Component {
  CONVOY_COMPONENT(Boat)
  static void describe(engine::TypeBuilder<Boat>& t) {
    t.field("waveSpeed", &Boat::waveSpeed).field("moveDis", &Boat::moveDis);
  }

  float orgY = 0.0f;       ///< World height before the first frame.
  float waveSpeed = 1.0f;  ///< Angular frequency of both waves (rad/s).
  float moveDis = 0.2f;    ///< Amplitude of the bobbing (m).

  /// Height at game time t (s).
  float heightAt(double t) const;
  /// Roll angle (degrees) at game time t (s): between -3 and 3.
  float rollAt(double t) const;

  void start() override;
  void fixedUpdate() override;
};

}  // namespace convoy
