/*
 * Picks the drawing camera in one pass over the live ones.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

namespace engine {

Camera* Camera::active(Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : engine.liveComponentsInSceneOrder<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    // `>=` lets a later camera replace one of equal depth.
    if (!best || c->depth >= best->depth) best = c;
  }
  return best;
}

}  // namespace engine
