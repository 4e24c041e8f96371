#include "platform/ui/PressGuard.h"

#include "platform/core/Engine.h"

namespace engine {

void PressGuard::onEnable() { shownAt_ = engine().time().unscaledTime(); }

bool PressGuard::guarding() const {
  return isActiveAndEnabled() && engine().time().unscaledTime() - shownAt_ < seconds;
}

}  // namespace engine
