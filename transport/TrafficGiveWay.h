#pragma once
// TrafficGiveWay: a traffic vehicle that the player's vehicle keeps standing (inside its stop
// volume, as trafficcarScript and TrafficMovementHandler see it) for `giveWayAfter` seconds backs
// off along the way it came, `backOff` metres at `backSpeed`, and waits there until the player has
// been out of its volume for `waitAfter` seconds; if the player still keeps it standing
// `outOfPlayAfter` seconds after it backed off, it leaves play (its object is deactivated) at the
// first moment no camera sees it. A player who wedges a car, or is pinned by one, is never held by
// traffic for long. On the same object as the stop-and-go component; its first child holds the
// animated parts.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace convoy {

class TrafficGiveWay : public engine::Component {
  CONVOY_COMPONENT(TrafficGiveWay)
  static void describe(engine::TypeBuilder<TrafficGiveWay>& t) {
    t.field("giveWayAfter", &TrafficGiveWay::giveWayAfter).field("backOff", &TrafficGiveWay::backOff);
    t.field("backSpeed", &TrafficGiveWay::backSpeed).field("outOfPlayAfter", &TrafficGiveWay::outOfPlayAfter);
    t.field("waitAfter", &TrafficGiveWay::waitAfter);
    t.field("blockedFor", &TrafficGiveWay::blockedFor).field("backedOff", &TrafficGiveWay::backedOff);
  }

  float giveWayAfter = 4.0f;    ///< Seconds kept standing before it backs off.
  float backOff = 6.0f;         ///< Metres it backs off.
  float backSpeed = 2.5f;       ///< m/s while it backs off.
  float outOfPlayAfter = 8.0f;  ///< Seconds more before it leaves play (once out of sight).
  float waitAfter = 3.0f;       ///< Seconds it waits, backed off, once the player has gone.

  // Written at run time.
  float blockedFor = 0.0f;  ///< Seconds the player has kept it standing (0 once it drives on).
  float backedOff = 0.0f;   ///< Metres it has backed off (0 once it drives on).

  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void update() override;

  /// True when some live camera has the point in its view (within its far plane and a cone a
  /// little wider than its field of view).
  bool seen(const engine::Vector3& point);

 private:
  void holdStill();
  double playerSeenAt_ = -1e9;  ///< Game time of the last stay report of the player's vehicle.
};

}  // namespace convoy
