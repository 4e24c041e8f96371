#include "levelplay/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "levelplay/Gameplay_Script_Handler.h"
#include "levelplay/RoadNode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "transport/LevelsArchitecture.h"
#include "transport/trafficcarScript.h"

namespace convoy {
namespace {

using engine::Key;
using engine::Vector3;

constexpr float kDegrees = 57.2957795f;
constexpr float kLane = 2.5f;            // right of the centre line, as traffic drives
constexpr float kSteerDeadband = 3.0f;   // degrees off the way before a steering key goes down
constexpr float kStopRadius = 2.5f;      // metres from the target's middle where it brakes to a halt
constexpr float kReadingTime = 0.6f;     // seconds a briefing stays up before OK is pressed
constexpr float kStuckAfter = 2.0f;      // seconds of throttle without moving
constexpr float kBackingOut = 1.5f;      // seconds of reversing then
constexpr float kCruiseHeight = 30.0f;   // the helicopter's flying height
constexpr float kHoverHeight = 9.0f;     // over a landing spot, before it comes down
constexpr float kTouchdownRate = 2.0f;   // m/s: the fastest it comes down onto a pad
constexpr float kOffRoad = 4.5f;         // metres off the way where a clumsy driver sees grass
constexpr float kArrowRange = 20.0f;     // metres from the target where it drives at the arrow

// Brings an angle into -180 up to but not including 180, so a difference of two headings reads as
// the shorter turn. 190 gives fmod(370, 360) = 10, then -170. For -190 fmod leaves -10, which the
// added 360 turns into 350, then 170.
float wrapDegrees(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

// Heading in degrees, 0 along +z and 90 along +x, height ignored. It grows to the right, so a
// positive error in the methods below means the way lies to the right.
float headingOf(const Vector3& v) { return std::atan2(v.x, v.z) * kDegrees; }

float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// The way moved `lane` metres into the right-hand lane; the start and the target stay where they are.
std::vector<Vector3> keepRight(const std::vector<Vector3>& way, float lane = kLane) {
  if (way.size() < 3) return way;
  std::vector<Vector3> out{way.front()};
  for (std::size_t i = 1; i + 1 < way.size(); ++i) {
    Vector3 a = way[i - 1], b = way[i], c = way[i + 1];
    float n1 = std::max(0.01f, flatDistance(a, b)), n2 = std::max(0.01f, flatDistance(b, c));
    // Right of a heading (dx, dz) is (dz, -dx); a corner point moves along both offsets.
    float r1x = (b.z - a.z) / n1, r1z = -(b.x - a.x) / n1;
    float r2x = (c.z - b.z) / n2, r2z = -(c.x - b.x) / n2;
    float k = lane / std::max(0.3f, 1.0f + r1x * r2x + r1z * r2z);
    out.push_back({b.x + (r1x + r2x) * k, 0.0f, b.z + (r1z + r2z) * k});
  }
  out.push_back(way.back());
  return out;
}

struct OnWay {
  float along = 0.0f;  // metres from the way's start to the nearest point
  float total = 0.0f;  // the way's length
  float off = 0.0f;    // metres from the way
};

OnWay nearestOnWay(const std::vector<Vector3>& way, Vector3 p) {
  OnWay best;
  float bestDistance = 1e9f, along = 0.0f;
  for (std::size_t i = 0; i + 1 < way.size(); ++i) {
    Vector3 a = way[i], b = way[i + 1];
    float seg = std::max(0.001f, flatDistance(a, b));
    float t = std::clamp(((p.x - a.x) * (b.x - a.x) + (p.z - a.z) * (b.z - a.z)) / (seg * seg), 0.0f, 1.0f);
    float d = std::hypot(p.x - (a.x + (b.x - a.x) * t), p.z - (a.z + (b.z - a.z) * t));
    if (d < bestDistance) bestDistance = d, best.along = along + seg * t;
    along += seg;
  }
  best.total = along;
  best.off = bestDistance;
  return best;
}

// Uses up s segment by segment: with segments of 10 and 20 m, s = 15 leaves 5 on the second, a
// quarter of the way along it. Past the end the last point is returned, so the way must not be
// empty.
Vector3 pointAt(const std::vector<Vector3>& way, float s) {
  for (std::size_t i = 0; i + 1 < way.size(); ++i) {
    float seg = flatDistance(way[i], way[i + 1]);
    if (s <= seg && seg > 0) {
      float t = s / seg;
      return {way[i].x + (way[i + 1].x - way[i].x) * t, 0.0f, way[i].z + (way[i + 1].z - way[i].z) * t};
    }
    s -= seg;
  }
  return way.back();
}

/// The slowest speed the way asks for from `along` on: each corner ahead, and the stop at its end,
/// reached at the planned braking.
float speedAllowed(const std::vector<Vector3>& way, float along, float total, const Autopilot::Manners& m,
                   std::string& why) {
  float allowed = m.topSpeed;
  why = "straight road";
  float at = 0.0f;
  for (std::size_t i = 1; i + 1 < way.size(); ++i) {
    at += flatDistance(way[i - 1], way[i]);
    if (at < along - 3.0f) continue;
    float turn = std::fabs(wrapDegrees(headingOf(way[i + 1] - way[i]) - headingOf(way[i] - way[i - 1])));
    float cornerSpeed = turn > 45.0f ? m.cornerSpeed : (m.topSpeed + m.cornerSpeed) / 2;
    // The speed from which planned braking still reaches cornerSpeed 6 m before the corner, from
    // v² = u² + 2as. For the jeep, a sharp corner 26 m ahead leaves 20 m: sqrt(64 + 2 * 5 * 20) is
    // about 16.2 m/s.
    float v = std::sqrt(cornerSpeed * cornerSpeed + 2 * m.braking * std::max(0.0f, at - along - 6.0f));
    if (v < allowed) allowed = v, why = "corner ahead";
  }
  // The same rule with an end speed of 0, aimed 2 m short of the way's end.
  float stop = std::sqrt(2 * m.braking * std::max(0.0f, total - along - 2.0f));
  if (stop < allowed) allowed = stop, why = "target ahead";
  return allowed;
}

}  // namespace

Autopilot::Manners Autopilot::mannersOf(int32_t vehicleNo) {
  switch (static_cast<VehicleNo>(vehicleNo)) {
    case VehicleNo::Jeep: return {21.0f, 6.0f, 5.0f, 7.0f};
    case VehicleNo::Bus: return {15.0f, 5.0f, 3.5f, 10.0f};
    case VehicleNo::Tank: return {12.0f, 4.5f, 3.0f, 9.0f};
    case VehicleNo::TankTransporter: return {13.0f, 4.5f, 2.5f, 15.0f};
    case VehicleNo::Ship: return {10.0f, 5.0f, 2.0f, 12.0f};
    default: return {14.0f, 5.0f, 3.0f, 12.0f};  // the trucks
  }
}

Autopilot& Autopilot::instance(engine::Engine& engine) {
  if (Autopilot* existing = engine.findObjectOfType<Autopilot>(true)) return *existing;
  engine::GameObject& o = engine.createObject("Autopilot");
  engine.keepAlive(o);
  return o.addComponent<Autopilot>();
}

void Autopilot::setOn(bool value) {
  if (on == value) return;
  on = value;
  engine::Log::info(std::string("autopilot ") + (on ? "on" : "off"));
  if (!on) press({});
  if (!on) advising = false;
  decided_.clear();
  mode_ = Mode::Idle;
  target_ = nullptr;
}

void Autopilot::setClumsy(bool value, uint32_t seed) {
  clumsy = value;
  mistakes_.seed(seed);
  decided_.clear();
  misjudged_ = 0.0f;
  misjudgedUntil_ = 0.0;
  target_ = nullptr;  // plans again, by eye
  engine::Log::info(std::string("autopilot ") + (clumsy ? "clumsy" : "exact"));
}

void Autopilot::hold(const std::set<Key>& wanted) {
  if (!clumsy) {
    press(wanted);
    return;
  }
  // It acts on what it decided kClumsyLate ago, and keeps its hands still for kClumsyStep.
  const double now = engine().time().time();
  decided_.emplace_back(now, wanted);
  std::set<Key> due = held_;
  while (!decided_.empty() && decided_.front().first <= now - kClumsyLate) {
    due = decided_.front().second;
    decided_.pop_front();
  }
  if (due != held_ && now - pressedAt_ >= kClumsyStep) {
    press(due);
    pressedAt_ = now;
  }
}

float Autopilot::misjudgement() {
  if (!clumsy) return 0.0f;
  const double now = engine().time().time();
  if (now >= misjudgedUntil_) {
    misjudged_ = mistakes_.range(-kClumsyMisjudge, kClumsyMisjudge);
    misjudgedUntil_ = now + mistakes_.range(1.0f, 2.0f);
  }
  return misjudged_;
}

float Autopilot::lead(const engine::Rigidbody* body) const {
  // A player who knows they are slow allows for the turn the vehicle is already making.
  if (!clumsy || !body) return 0.0f;
  return body->angularVelocity.y * kDegrees * kClumsyLate;
}

void Autopilot::setAdvising() {
  setOn(true);
  advising = true;
  engine::Log::info("autopilot advising");
}

void Autopilot::press(const std::set<Key>& wanted) {
  if (advising) {
    if (wanted == held_) return;
    std::string keys;
    for (Key k : wanted) keys += " " + std::string(engine::keyName(k));
    engine::Log::info("autopilot: hold" + (keys.empty() ? std::string(" nothing") : keys));
    held_ = wanted;
    return;
  }
  engine::Input& input = engine().input();
  for (Key k : held_) {
    if (!wanted.count(k)) input.releaseKey(k);
  }
  for (Key k : wanted) {
    if (!held_.count(k)) input.pressKey(k);
  }
  held_ = wanted;
}

bool Autopilot::answerBriefing() {
  Gameplay_Script_Handler* game = Gameplay_Script_Handler::gsh.get();
  engine::GameObject* panel = game ? game->objective_dailoug.get() : nullptr;
  if (!panel || !panel->activeInHierarchy()) {
    briefingShown_ = 0.0f;
    return false;
  }
  hold({});
  reason = "reading the briefing";
  briefingShown_ += engine().time().unscaledDeltaTime();
  engine::GameObject* ok = panel->findChild("OkButton");
  engine::Button* button = ok ? ok->getComponent<engine::Button>() : nullptr;
  if (briefingShown_ >= kReadingTime && button && ok->activeInHierarchy() && button->interactable) {
    briefingShown_ = 0.0f;
    if (advising) {
      engine::Log::info("autopilot: tap OkButton");
      return true;
    }
    engine().input().noteInput("click " + ok->path());
    button->pointerDown();
    button->pointerUp(true);
    reason = "briefing answered";
    briefingShown_ = 0.0f;
  }
  return true;
}

void Autopilot::lateUpdate() {
  if (!on) return;
  Gameplay_Script_Handler* game = Gameplay_Script_Handler::gsh.get();
  LevelsArchitecture* level = LevelsArchitecture::larch.get();
  if (!game || !level || !GameConstants::isTransportLevel) {
    hold({});
    reason = "no transport level running";
    return;
  }
  for (engine::GameObject* panel : {game->level_complete.get(), game->level_fail.get()}) {
    if (panel && panel->activeInHierarchy()) {
      hold({});
      reason = "level over";
      return;
    }
  }
  if (answerBriefing()) return;
  if (game->briefingsAnswered == 0) {  // the opening: nothing answers the keys before the briefing's OK
    hold({});
    reason = "waiting for the briefing";
    return;
  }

  engine::GameObject* target = nullptr;
  for (const auto& p : level->ParkingObjects) {
    if (p && p->activeInHierarchy()) {
      target = p.get();
      break;
    }
  }
  engine::GameObject* vehicle = nullptr;
  Mode mode = Mode::Road;
  if (level->Helicontrol && level->Helicontrol->activeInHierarchy()) {
    mode = Mode::Helicopter;
    vehicle = engine().findWithTag("Player");
  } else {
    if (level->submarineControls && level->submarineControls->activeInHierarchy()) mode = Mode::Ship;
    int32_t n = GameConstants::vehicleNo;
    if (n >= 0 && static_cast<std::size_t>(n) < level->vehicle.size()) vehicle = level->vehicle[n].get();
  }
  if (!target || !vehicle || !vehicle->activeInHierarchy()) {
    hold({});
    reason = "waiting for the level";
    return;
  }
  auto* body = vehicle->getComponent<engine::Rigidbody>();
  if (body && body->isKinematic && mode == Mode::Road) {  // the ship is always moved, not pushed
    hold({});
    reason = "held while loading";
    return;
  }
  replanIfNeeded(*vehicle, *target, mode);
  if (engine().time().deltaTime() <= 0.0f) return;  // paused
  switch (mode) {
    case Mode::Helicopter: fly(*vehicle, target->transform().position()); break;
    case Mode::Ship: sail(*vehicle); break;
    default: drive(*vehicle, mannersOf(GameConstants::vehicleNo)); break;
  }
}

void Autopilot::replanIfNeeded(engine::GameObject& vehicle, engine::GameObject& target, Mode mode) {
  if (&target == target_ && &vehicle == vehicle_ && mode == mode_) return;
  target_ = &target;
  vehicle_ = &vehicle;
  mode_ = mode;
  stuckFor_ = reversingFor_ = 0.0f;
  shipLeg_ = 1;
  climbed_ = false;
  lastHeight_ = vehicle.transform().position().y;
  Vector3 from = vehicle.transform().position(), to = target.transform().position();
  way_.clear();
  if (mode == Mode::Helicopter) {
    way_ = {from, to};
  } else {
    way_ = RoadNode::plan(engine(), from, to, mode == Mode::Ship, vehicle.transform().forward());
    // Clumsy, it keeps right by eye, a little off the lane's middle.
    laneByEye_ = clumsy ? mistakes_.range(-1.0f, 1.0f) : 0.0f;
    if (mode == Mode::Road) way_ = keepRight(way_, kLane + laneByEye_);
  }
  std::string line = "autopilot: way to " + target.name() + " over " + std::to_string(way_.size()) + " points";
  engine::Log::info(line);
}

void Autopilot::drive(engine::GameObject& vehicle, const Manners& m) {
  float dt = engine().time().deltaTime();
  Vector3 at = vehicle.transform().position();
  Vector3 forward = vehicle.transform().forward();
  auto* body = vehicle.getComponent<engine::Rigidbody>();
  Vector3 velocity = body ? body->velocity : Vector3{};
  float speed = std::hypot(velocity.x, velocity.z);
  float yaw = headingOf(forward);

  OnWay on = nearestOnWay(way_, at);
  // A vehicle that swung wide of the last corner may lie beside the way's end: what is left is
  // at least the straight distance to the target.
  float remaining = std::max(on.total - on.along, flatDistance(way_.back(), at));
  on.along = on.total - remaining;
  float lookahead = std::max(m.reach, speed * 1.1f);
  Vector3 aim = remaining < lookahead ? way_.back() : pointAt(way_, on.along + lookahead);
  // A newcomer near the target drives at it as the guide arrow shows; off the road it sees the
  // grass and steers back, slowly, to the road just ahead.
  const bool offRoad = clumsy && on.off > kOffRoad;
  if (clumsy && flatDistance(at, way_.back()) < kArrowRange) aim = way_.back();
  if (offRoad) aim = pointAt(way_, on.along + m.reach * 0.5f);
  float error = wrapDegrees(headingOf(aim - at) - yaw + misjudgement()) - lead(body);

  std::string why;
  float wanted = speedAllowed(way_, on.along, on.total, m, why);
  if (offRoad && m.cornerSpeed < wanted) wanted = m.cornerSpeed, why = "off the road";
  // A vehicle ahead in this lane, going this way: stop behind it, with room to spare. One that
  // crosses (and waits for us at a crossing) is no reason to wait, unless it stands right in
  // front on the way, turning into the lane or across it: pushing on it would only look like being
  // stuck. The way, not the nose: turning, the nose sweeps across the other lane, where a car
  // waiting to turn round waits for us. Traffic kept standing by the player backs off after a few
  // seconds, so no one waits for ever.
  for (trafficcarScript* car : engine().liveComponents<trafficcarScript>()) {
    Vector3 heading = car->transform().forward();
    Vector3 d = car->transform().position() - at;
    float ahead = d.x * forward.x + d.z * forward.z;
    float side = d.x * forward.z - d.z * forward.x;
    if (heading.x * forward.x + heading.z * forward.z < 0.7f) {
      OnWay there = nearestOnWay(way_, car->transform().position());
      float before = there.along - on.along;
      if (ahead > 0.0f && before > 0.0f && before < 12.0f && there.off < 3.0f) wanted = 0.0f, why = "traffic in the way";
      continue;
    }
    if (ahead > 0.0f && ahead < 30.0f && std::fabs(side) < 3.0f) {
      float v = std::sqrt(2 * m.braking * std::max(0.0f, ahead - 10.0f));
      if (v < wanted) wanted = v, why = "traffic ahead";
    }
  }

  std::set<Key> keys;
  if (reversingFor_ > 0.0f) {
    reversingFor_ -= dt;
    keys.insert(Key::Down);
    // Backing out, the wheels turn the other way to point the nose at the way.
    if (error > kSteerDeadband) keys.insert(Key::Left);
    else if (error < -kSteerDeadband) keys.insert(Key::Right);
    reason = "stuck: backing out";
    hold(keys);
    return;
  }
  if (error > kSteerDeadband) keys.insert(Key::Right);
  else if (error < -kSteerDeadband) keys.insert(Key::Left);
  if (remaining < kStopRadius || speed > wanted + 1.0f) {
    if (speed > 0.4f) keys.insert(Key::Down);
    reason = remaining < kStopRadius ? (speed > 0.4f ? "braking in the target" : "holding still in the target")
                                     : "braking: " + why;
  } else if (speed < wanted) {
    keys.insert(Key::Up);
    reason = "accelerating: " + why;
  } else {
    reason = "coasting: " + why;
  }
  bool pushing = keys.count(Key::Up) && speed < 0.5f && remaining > 2 * kStopRadius;
  stuckFor_ = pushing ? stuckFor_ + dt : 0.0f;
  if (stuckFor_ > kStuckAfter) {
    stuckFor_ = 0.0f;
    reversingFor_ = kBackingOut;
    engine::Log::info("autopilot: stuck, backing out");
  }
  hold(keys);
}

void Autopilot::sail(engine::GameObject& ship) {
  Vector3 at = ship.transform().position();
  // The ship stops as soon as no key is held: it sails point by point and lets go at the last.
  while (shipLeg_ < way_.size()) {
    bool last = shipLeg_ + 1 == way_.size();
    if (flatDistance(way_[shipLeg_], at) >= (last ? 3.0f : 9.0f)) break;
    if (last) {
      hold({});
      reason = "holding still in the target";
      return;
    }
    ++shipLeg_;
  }
  if (shipLeg_ >= way_.size()) {
    hold({});
    reason = "holding still in the target";
    return;
  }
  float error = wrapDegrees(headingOf(way_[shipLeg_] - at) - headingOf(ship.transform().forward()) + misjudgement()) -
                lead(ship.getComponent<engine::Rigidbody>());
  std::set<Key> keys;
  if (error > 4.0f) keys.insert(Key::D);
  else if (error < -4.0f) keys.insert(Key::A);
  if (std::fabs(error) < 40.0f) keys.insert(Key::W);
  reason = std::fabs(error) < 40.0f ? "sailing to the next point" : "turning towards the next point";
  hold(keys);
}

void Autopilot::fly(engine::GameObject& helicopter, Vector3 goal) {
  float dt = engine().time().deltaTime();
  if (dt <= 0.0f) return;  // the scene is held (an advert card): nothing moved to judge by
  Vector3 at = helicopter.transform().position();
  float climbRate = (at.y - lastHeight_) / dt;
  lastHeight_ = at.y;
  auto* body = helicopter.getComponent<engine::Rigidbody>();
  float speed = body ? std::hypot(body->velocity.x, body->velocity.z) : 0.0f;
  float distance = flatDistance(goal, at);
  std::set<Key> keys;
  if (!climbed_ && distance < 6.0f) {
    hold({});
    reason = "standing in the target";  // the pick-up pad: on the ground is where it fills
    return;
  }
  if (at.y > kCruiseHeight - 8.0f) climbed_ = true;
  // Over the spot and nearly still, it lands on the pad: a target counts only near the ground.
  bool landing = climbed_ && distance < 3.0f && speed < 2.0f;
  float height = (distance > 22.0f || !climbed_) ? kCruiseHeight : landing ? 0.0f : kHoverHeight;
  // Height: climb or sink towards the wanted height, easing off the vertical speed near it, and
  // touching down slower than the pad takes.
  float gap = height - at.y;
  if (gap > 2.0f && climbRate < std::min(6.0f, gap * 0.6f)) keys.insert(Key::Space);
  else if (gap < -2.0f && climbRate > std::max(landing ? -kTouchdownRate : -4.0f, gap * 0.5f)) keys.insert(Key::C);
  else if (landing && climbRate > -kTouchdownRate) keys.insert(Key::C);
  reason = !climbed_ ? "taking off" : distance > 22.0f ? "flying to the target" : landing ? "landing on the pad" : "descending over the target";
  if (climbed_ && distance > 2.5f) {
    // The yaw buttons turn it; the stick's turn is slower.
    float error = wrapDegrees(headingOf(goal - at) - headingOf(helicopter.transform().forward()) + misjudgement()) -
                  lead(body);
    if (error > 6.0f) keys.insert(Key::E);
    else if (error < -6.0f) keys.insert(Key::Q);
    // Forward while roughly facing the spot, and not too fast for the distance left.
    if (std::fabs(error) < 25.0f && speed < std::max(2.0f, std::min(16.0f, distance * 0.45f))) keys.insert(Key::W);
  }
  hold(keys);
}

}  // namespace convoy
