/*
 * Turns a component's enabled flag into live or dormant transitions in the engine, and its delayed
 * calls into timed sequences.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is kept all the same, for componentActivated to read when the object becomes active.
  if (destroyed_ || !awoken_ || !owner_->activeInHierarchy()) return;
  if (enabled && !live_) engine().goLive(*this);
  if (!enabled && live_) engine().goDormant(*this);
}

void Component::startSequence(Sequence sequence) { engine().sequences().start(std::move(sequence), *this); }

namespace {
// Taken by value, because the coroutine can outlive the string that invoke was given.
Sequence delayedCall(Component& component, std::string operation, float delay) {
  co_await wait(delay);
  component.engine().callOperation(component, operation);
}
}  // namespace

void Component::invoke(const std::string& operation, float delaySeconds) {
  startSequence(delayedCall(*this, operation, delaySeconds));
}

}  // namespace engine
