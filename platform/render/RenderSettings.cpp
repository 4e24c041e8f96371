/*
 * Passes over switched-off settings components, so the next enabled one in scene order is in
 * force.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace engine {

RenderSettings* RenderSettings::active(Engine& engine) {
  for (RenderSettings* s : engine.liveComponentsInSceneOrder<RenderSettings>()) {
    if (s->isActiveAndEnabled()) return s;
  }
  return nullptr;
}

}  // namespace engine
