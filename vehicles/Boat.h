#pragma once
// Boat: bobs and rolls a floating object. Every physics step it sets the object's height to a sine
// wave about its starting height and its roll to a second wave 1.5 radians ahead; it leaves the
// horizontal position, pitch and heading to whatever else moves the object. Under way (another
// component moves it), a boat with a `wake` leaves foam on the water behind it.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace convoy {

class Boat : public engine::Component {
  CONVOY_COMPONENT(Boat)
  static void describe(engine::TypeBuilder<Boat>& t) {
    t.field("waveSpeed", &Boat::waveSpeed).field("moveDis", &Boat::moveDis).field("wake", &Boat::wake);
  }

  float orgY = 0.0f;       ///< World height before the first frame.
  float waveSpeed = 1.0f;  ///< Angular frequency of both waves (rad/s).
  float moveDis = 0.2f;    ///< Amplitude of the bobbing (m).
  float wake = 0.0f;       ///< How far behind its origin its wake starts (m); 0: it leaves none.

  /// Height at game time t (s).
  float heightAt(double t) const;
  /// Roll angle (degrees) at game time t (s): between -3 and 3.
  float rollAt(double t) const;

  void start() override;
  void fixedUpdate() override;

 private:
  void leaveWake(const engine::Vector3& here, float dt);

  engine::Vector3 last_;
  bool moved_ = false;
  float wakeLeft_ = 0.0f;
};

}  // namespace convoy
