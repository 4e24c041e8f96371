#include "transport/TrafficGiveWay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "transport/TrafficStop.h"

namespace convoy {
namespace {

// A stay report comes every physics step while the player is inside; a gap longer than this
// means it has gone.
constexpr double kReportGap = 0.1;
constexpr float kDegrees = 57.2957795f;

}  // namespace

void TrafficGiveWay::onTriggerStay(engine::Collider& other) {
  if (traffic::fromPlayer(other)) playerSeenAt_ = engine().time().time();
}

void TrafficGiveWay::onTriggerExit(engine::Collider& other) {
  // The stop-and-go component has just let it go; backed off, it still waits.
  if (traffic::fromPlayer(other) && backedOff > 0.0f) holdStill();
}

bool TrafficGiveWay::seen(const engine::Vector3& point) {
  for (engine::Camera* camera : engine().liveComponents<engine::Camera>()) {
    engine::Transform& eye = camera->transform();
    engine::Vector3 to = point - eye.position();
    float far = to.length();
    if (far > camera->farClipPlane) continue;
    if (far < 1.0f) return true;
    // Half the horizontal view of a wide screen is well inside this cone.
    float halfView = std::min(80.0f, camera->fieldOfView);
    if (dot(to / far, eye.forward()) > std::cos(halfView / kDegrees)) return true;
  }
  return false;
}

void TrafficGiveWay::holdStill() {
  traffic::stop(gameObject(), static_cast<int>(gameObject().child(0).children().size()));
}

void TrafficGiveWay::honk() {
  playerSeenAt_ = engine().time().time();
  blockedFor = std::max(blockedFor, giveWayAfter);
  if (backedOff > 0.0f) backOffTo_ = std::min(maxBackOff, backedOff + backOff);
}

void TrafficGiveWay::update() {
  const float dt = engine().time().deltaTime();
  const double now = engine().time().time();
  const double away = now - playerSeenAt_;
  if (backedOff <= 0.0f) {
    // Driving, or standing for the player: count how long it is kept. Kept again soon after it
    // last gave way, the player is still trying to get by: it gives way at once.
    blockedFor = away > kReportGap ? 0.0f : blockedFor + dt;
    if (blockedFor > 0.0f && now - droveOnAt_ < rememberFor) blockedFor = std::max(blockedFor, giveWayAfter);
    if (blockedFor < giveWayAfter) return;
    if (backOffTo_ <= 0.0f) backOffTo_ = backOff;
  } else {
    blockedFor += dt;
    if (away > waitAfter) {
      // The player has long gone: on along its path (the follower drives back up to it).
      blockedFor = backedOff = backOffTo_ = 0.0f;
      playerWasAway_ = false;
      droveOnAt_ = now;
      traffic::go(gameObject(), static_cast<int>(gameObject().child(0).children().size()));
      return;
    }
    // The player left and came up into its volume again: it makes more room.
    if (away > kReportGap) {
      playerWasAway_ = true;
    } else if (playerWasAway_) {
      playerWasAway_ = false;
      if (backedOff < maxBackOff) {
        engine::Log::info("traffic: " + gameObject().path() + " backs off further for the player");
      }
      backOffTo_ = std::min(maxBackOff, std::max(backOffTo_, backedOff + backOff));
    }
  }
  // Backing off, or waiting backed off; the stop-and-go component lets it go as the player leaves
  // its volume, so it is held here.
  holdStill();
  if (backedOff < backOffTo_) {
    float step = std::max(1e-4f, std::min(backSpeed * dt, backOffTo_ - backedOff));
    transform().translate(engine::Vector3::forward() * -step, engine::Space::Self);
    backedOff += step;
    return;
  }
  if (away <= kReportGap && blockedFor >= giveWayAfter + outOfPlayAfter && !seen(transform().position())) {
    engine::Log::info("traffic: " + gameObject().path() + " kept standing by the player, out of play");
    gameObject().setActive(false);
  }
}

bool honkAtTraffic(engine::Engine& engine, const engine::Vector3& from, const engine::Vector3& ahead,
                   float reach) {
  engine::Vector3 facing = ahead;
  facing.y = 0.0f;
  if (facing.lengthSquared() < 1e-8f) return false;
  facing = facing.normalized();
  TrafficGiveWay* nearest = nullptr;
  float best = reach;
  for (TrafficGiveWay* car : engine.liveComponents<TrafficGiveWay>()) {
    engine::Vector3 to = car->transform().position() - from;
    to.y = 0.0f;
    const float d = to.length();
    if (d >= best || d < 1e-3f) continue;
    if (dot(to / d, facing) < std::cos(35.0f / kDegrees)) continue;
    best = d;
    nearest = car;
  }
  if (!nearest) return false;
  engine::Log::info("traffic: " + nearest->gameObject().path() + " gives way to the horn");
  nearest->honk();
  return true;
}

}  // namespace convoy
