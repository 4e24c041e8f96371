#pragma once
// TrafficGiveWay: a traffic vehicle that the player's vehicle keeps standing (inside its stop
// volume, as trafficcarScript and TrafficMovementHandler see it) for `giveWayAfter` seconds backs
// off along the way it came, `backOff` metres at `backSpeed`, and waits there until the player has
// been out of its volume for `waitAfter` seconds; if the player still keeps it standing
// `outOfPlayAfter` seconds after it backed off, it leaves play (its object is deactivated) at the
// first moment no camera sees it. A player who wedges a car, or is pinned by one, is never held by
// traffic for long. Backed off, a player who comes up into its volume again (trying to get by) makes
// it back off another `backOff`, up to `maxBackOff` in all; and a car that drove on after giving
// way gives way at once when the player keeps it standing again within `rememberFor` seconds, so it
// does not come at a player who is steering round it again and again. The horn asks it at once
// (`honk`). On the same object as the stop-and-go component; its first child holds the animated
// parts.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace convoy {

class TrafficGiveWay : public engine::Component {
  CONVOY_COMPONENT(TrafficGiveWay)
  static void describe(engine::TypeBuilder<TrafficGiveWay>& t) {
    t.field("giveWayAfter", &TrafficGiveWay::giveWayAfter).field("backOff", &TrafficGiveWay::backOff);
    t.field("backSpeed", &TrafficGiveWay::backSpeed).field("outOfPlayAfter", &TrafficGiveWay::outOfPlayAfter);
    t.field("waitAfter", &TrafficGiveWay::waitAfter).field("maxBackOff", &TrafficGiveWay::maxBackOff);
    t.field("rememberFor", &TrafficGiveWay::rememberFor);
    t.field("blockedFor", &TrafficGiveWay::blockedFor).field("backedOff", &TrafficGiveWay::backedOff);
  }

  float giveWayAfter = 4.0f;    ///< Seconds kept standing before it backs off.
  float backOff = 6.0f;         ///< Metres it backs off.
  float backSpeed = 2.5f;       ///< m/s while it backs off.
  float outOfPlayAfter = 8.0f;  ///< Seconds more before it leaves play (once out of sight).
  float waitAfter = 3.0f;       ///< Seconds it waits, backed off, once the player has gone.
  float maxBackOff = 24.0f;     ///< Metres it backs off at most, however often it is asked.
  float rememberFor = 15.0f;    ///< Seconds after driving on that it gives way at once.

  // Written at run time.
  float blockedFor = 0.0f;  ///< Seconds the player has kept it standing (0 once it drives on).
  float backedOff = 0.0f;   ///< Metres it has backed off (0 once it drives on).

  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void update() override;

  /// True when some live camera has the point in its view (within its far plane and a cone a
  /// little wider than its field of view).
  bool seen(const engine::Vector3& point);

  /// The player's horn: it backs off now, as if it had been kept standing its full time.
  void honk();

 private:
  void holdStill();
  double playerSeenAt_ = -1e9;  ///< Game time of the last stay report of the player's vehicle.
  double droveOnAt_ = -1e9;     ///< Game time it last drove on after giving way.
  float backOffTo_ = 0.0f;      ///< Metres it is backing off to now.
  bool playerWasAway_ = false;  ///< Backed off, the player left its volume (and may come again).
};

/// The horn of the player's vehicle at `from`, facing `ahead`: the traffic vehicle nearest in front
/// of it (within `reach` metres and a cone of 35 degrees either side) gives way at once. Answers
/// whether one did.
bool honkAtTraffic(engine::Engine& engine, const engine::Vector3& from, const engine::Vector3& ahead,
                   float reach = 25.0f);

}  // namespace convoy
