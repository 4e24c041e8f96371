/*
 * Height and roll are computed from the game time, not added up step by step, so no error builds
 * up. The base height must be recorded by start before heightAt is used.
 */
#include "vehicles/Boat.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace convoy {

float Boat::heightAt(double t) const { return orgY + moveDis * static_cast<float>(std::sin(t * waveSpeed)); }

// At t = 0 the roll is already 3 * sin(1.5), about 2.99 degrees.
float Boat::rollAt(double t) const { return 3.0f * static_cast<float>(std::sin(t * waveSpeed + 1.5)); }

void Boat::start() { orgY = transform().position().y; }

void Boat::fixedUpdate() {
  const double t = engine().time().time();
  engine::Transform& me = transform();
  engine::Vector3 p = me.position();
  me.setPosition({p.x, heightAt(t), p.z});
  engine::Vector3 e = me.localEulerAngles();
  me.setLocalEulerAngles({e.x, e.y, rollAt(t)});
}

}  // namespace convoy
