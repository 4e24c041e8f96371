#pragma once
// Autopilot: plays the running transport level as a player does, with the player's own inputs
// only: it holds and lets go of the driving keys (arrows for the road vehicles; space, c, w, q, e
// for the helicopter; w, a, d for the ship) and presses the briefing's OK button. It never moves a
// body or calls a mission operation.
//
// Each frame it looks at what a player sees: a briefing waits for its OK; otherwise the active
// parking target is where to go. Road vehicles and the ship follow a way planned over the road
// graph (RoadNode) in the right-hand lane; the helicopter climbs, flies straight and lands on the
// target's pad. `reason` says, in words, why it does what it does this frame.
//
// `convoy --autopilot` switches it on for the whole run; scripts say `autopilot on|off`.
//
// Advising (`autopilot advise`) it plays the same in its head and touches nothing: it logs the keys
// it would hold whenever they change ("autopilot: hold up right") and the button it would press
// ("autopilot: tap OkButton"), for a player outside the game (the web page's touch test) to do.
//
// Clumsy (`autopilot clumsy`, `--autopilot-clumsy`) it plays as a newcomer does: it acts on what it
// saw 0.3 s ago, holds each set of keys for at least 0.1 s, misjudges every steering by an amount
// drawn afresh every second or two, drives the route the minimap shows (the centre lines of the
// roads, kept right by eye) and heads for the target itself once the guide arrow is close, and
// steers back when it finds itself off the road. The run's seed draws its mistakes.

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace engine {
class Engine;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace convoy {

class Autopilot : public engine::Component {
  CONVOY_COMPONENT(Autopilot)
  static void describe(engine::TypeBuilder<Autopilot>& t) {
    t.field("on", &Autopilot::on).field("reason", &Autopilot::reason).field("clumsy", &Autopilot::clumsy);
  }

  bool on = false;
  bool clumsy = false;  ///< Plays with a newcomer's mistakes (above); set with `setClumsy`.
  bool advising = false;  ///< Logs what it would do instead (above); set with `setAdvising`.
  std::string reason;  ///< Why it steers, brakes or waits this frame ("corner ahead", "traffic ahead").

  /// The one autopilot of the run, kept across scene loads (made on first use).
  static Autopilot& instance(engine::Engine& engine);
  void setOn(bool value);
  /// Clumsy or exact from now on; the mistakes are drawn from `seed`.
  void setClumsy(bool value, uint32_t seed);
  /// On, and telling what it would do instead of doing it (above).
  void setAdvising();

  /// How late a clumsy player acts (s), the shortest time it holds a set of keys (s), and the
  /// largest amount by which it misjudges a steering (degrees).
  static constexpr float kClumsyLate = 0.3f;
  static constexpr float kClumsyStep = 0.1f;
  static constexpr float kClumsyMisjudge = 9.0f;

  /// At the end of the frame, when everything has moved: the keys it holds count from the next
  /// frame on, as a recording of the run (--record) replays them.
  void lateUpdate() override;

  /// Driving manners of a road vehicle (or the ship).
  struct Manners {
    float topSpeed;     ///< On straights (m/s).
    float cornerSpeed;  ///< Through a right-angle turn (m/s).
    float braking;      ///< Planned deceleration (m/s²).
    float reach;        ///< Shortest look-ahead of the steering (m): long vehicles turn in earlier.
  };
  static Manners mannersOf(int32_t vehicleNo);

 private:
  enum class Mode { Idle, Road, Ship, Helicopter };

  /// What it means to hold now; clumsy, the keys follow late and in steps (`press` holds at once).
  void hold(const std::set<engine::Key>& wanted);
  void press(const std::set<engine::Key>& wanted);
  /// The clumsy player's steering misjudgement now (degrees; 0 when exact).
  float misjudgement();
  /// Degrees the vehicle will have turned by the time a clumsy player's keys act (0 when exact).
  float lead(const engine::Rigidbody* body) const;
  bool answerBriefing();
  void drive(engine::GameObject& vehicle, const Manners& manners);
  void sail(engine::GameObject& vehicle);
  void fly(engine::GameObject& helicopter, engine::Vector3 goal);
  void replanIfNeeded(engine::GameObject& vehicle, engine::GameObject& target, Mode mode);

  std::set<engine::Key> held_;
  Mode mode_ = Mode::Idle;
  const engine::GameObject* target_ = nullptr;
  const engine::GameObject* vehicle_ = nullptr;
  std::vector<engine::Vector3> way_;
  std::size_t shipLeg_ = 1;        ///< The ship's next point on the way.
  float briefingShown_ = 0.0f;     ///< Seconds the briefing has been up (a player reads it first).
  float stuckFor_ = 0.0f;          ///< Seconds of throttle without moving.
  float reversingFor_ = 0.0f;      ///< Seconds left of backing out.
  float lastHeight_ = 0.0f;
  bool climbed_ = false;

  // The clumsy player.
  engine::Random mistakes_;
  std::deque<std::pair<double, std::set<engine::Key>>> decided_;  ///< What it chose, and when.
  double pressedAt_ = -1e9;      ///< When the keys held last changed.
  float misjudged_ = 0.0f;       ///< Degrees its steering is off by now.
  double misjudgedUntil_ = 0.0;  ///< When it judges afresh.
  float laneByEye_ = 0.0f;       ///< Metres its idea of the lane is off the lane's middle.
};

}  // namespace convoy
