#include "transport/LookAt.h"

#include <functional>

#include "platform/core/Engine.h"

namespace convoy {
namespace {

/// The first object of that name in the loaded scene, active or not.
engine::GameObject* findByName(engine::Engine& e, const std::string& name) {
  engine::GameObject* found = nullptr;
  std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
    if (found) return;
    if (o.name() == name) {
      found = &o;
      return;
    }
    for (const auto& c : o.children()) walk(*c);
  };
  e.forEachRoot(walk);
  return found;
}

}  // namespace

void LookAt::start() {
  if (!started_) findPivotAndAnimator();
  started_ = true;
}

void LookAt::findPivotAndAnimator() {
  objectToLook.setFieldName("objectToLook");
  objectToLook = findByName(engine(), isDestinationStand ? kStandPivot : kBusPivot);
  anim = gameObject().getComponent<engine::Animator>();
}

void LookAt::StartWalking() {
  // The closing scene switches its walkers on and starts them in one go, before their first
  // frame: look the pivot and the animator up now rather than fail.
  if (!started_) {
    findPivotAndAnimator();
    started_ = true;
  }
  anim->SetBool("Walk", true);
  loookAt = true;
}

void LookAt::update() {
  if (!loookAt) return;
  transform().translate(engine::Vector3::forward() * (2.0f * engine().time().deltaTime()), engine::Space::Self);
  transform().lookAt(objectToLook->transform().position(), engine::Vector3::up());
}

}  // namespace convoy
