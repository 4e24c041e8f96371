/*
 * Walks the live lights in scene order, so among several usable ones the earliest wins.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"

namespace engine {

Light* Light::sun(Engine& engine) {
  for (Light* l : engine.liveComponentsInSceneOrder<Light>()) {
    if (l->isActiveAndEnabled()) return l;
  }
  return nullptr;
}

}  // namespace engine
