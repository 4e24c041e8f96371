/*
 * Stamps the unscaled time whenever the component is enabled and compares it with `seconds`;
 * `guards` climbs from an object through its parents until one is guarding.
 */
#include "platform/ui/PressGuard.h"

#include "platform/core/Engine.h"

namespace engine {

void PressGuard::onEnable() { shownAt_ = engine().time().unscaledTime(); }

bool PressGuard::guarding() const {
  return isActiveAndEnabled() && engine().time().unscaledTime() - shownAt_ < seconds;
}

bool PressGuard::guards(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    const PressGuard* guard = o->getComponent<PressGuard>();
    if (guard && guard->guarding()) return true;
  }
  return false;
}

}  // namespace engine
