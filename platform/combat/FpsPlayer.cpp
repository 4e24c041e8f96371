#include "platform/combat/FpsPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/combat/CombatArea.h"
#include "platform/core/Engine.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {
constexpr float kMaxPitch = 80.0f;
}

void FpsPlayer::awake() {
  health_ = gameObject().getComponent<PlayerHealth>();
  body_ = gameObject().getComponent<Rigidbody>();
  // Copied once here: later changes to these fields do not reach the motor.
  motor_.radius = radius;
  motor_.height = height;
  motor_.stepHeight = stepHeight;
}

void FpsPlayer::onEnable() {
  // The level places the body before it plays; read the heading it was given.
  viewYaw = transform().eulerAngles().y;
}

void FpsPlayer::start() {
  // The level puts the body at its start point right after activating it.
  viewYaw = transform().eulerAngles().y;
  viewPitch = 0.0f;
}

void FpsPlayer::onDisable() {
  engine().input().setMouseCaptureWanted(false);
  input_ = {};
}

bool FpsPlayer::canAct() const {
  if (paused) return false;
  if (PlayerHealth* h = health_.get(); h && h->dead()) return false;
  return true;
}

void FpsPlayer::lookAt(const Vector3& point) {
  const Vector3 eye = view ? view->transform().position() : transform().position() + Vector3{0, 1.6f, 0};
  Vector3 d = point - eye;
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  viewYaw = std::atan2(d.x, d.z) * 57.2957795f;
  // As a hand puts the sights on it: what shows is the held aim less the recoil's kick.
  float kick = weapons ? weapons->kick : 0.0f;
  viewPitch = std::clamp(-std::atan2(d.y, flat) * 57.2957795f + kick, -kMaxPitch, kMaxPitch);
  applyView();
}

bool FpsPlayer::fighting() {
  FpsControls* c = controls.get();
  if (!c || !c->isActiveAndEnabled()) return false;
  // The first call searches at once, then every thirtieth call while no area is found.
  if (!area_ && --areaSearchIn_ <= 0) {
    areaSearchIn_ = 30;  // the enemies come with the briefing's OK; no need to look every frame
    area_ = engine().findObjectOfType<CombatArea>();
  }
  CombatArea* area = area_.get();
  return area && area->isActiveAndEnabled() && !area->agents().empty();
}

void FpsPlayer::applyView() {
  transform().setEulerAngles({0, viewYaw, 0});
  // The recoil's kick rides on top of the aim the player holds, so it settles back to it.
  float kick = weapons ? weapons->kick : 0.0f;
  if (GameObject* v = view.get()) v->transform().setLocalEulerAngles({std::max(viewPitch - kick, -kMaxPitch), 0, 0});
}

void FpsPlayer::update() {
  bool live = canAct();
  FpsControls* c = controls.get();
  input_ = live && c && c->isActiveAndEnabled() ? c->read() : FpsInput{};
  engine().input().setMouseCaptureWanted(live && captureMouse && !engine().config().headless && fighting());
  if (!live) {
    // A dead player's scope goes with him: it stayed drawn behind the fail panel.
    if (WeaponHolder* w = weapons.get()) {
      w->pull(false, engine().time().deltaTime());
      w->lowerAim();
    }
    return;
  }
  WeaponHolder* w = weapons.get();
  float lookScale = w && w->aiming ? scopedLookScale : w && w->sighted ? WeaponHolder::kSightZoom : 1.0f;
  viewYaw += input_.lookX * lookScale;
  viewPitch = std::clamp(viewPitch + input_.lookY * lookScale, -kMaxPitch, kMaxPitch);
  if (w) {
    if (input_.select >= 0) w->Select(input_.select);
    if (input_.switchWeapon) w->SwitchWeapon();
    if (input_.reload) w->Reload();
    if (input_.aim) w->ToggleAim();
    if (input_.aimHold != 0) w->HoldAim(input_.aimHold > 0);
    w->pull(input_.fire, engine().time().deltaTime());
  }
  applyView();
}

void FpsPlayer::fixedUpdate() {
  PhysicsWorld* world = engine().physics();
  if (!world || paused) return;
  float dt = engine().time().deltaTime();
  Vector3 move;
  if (canAct()) {
    Vector3 forward = transform().forward();
    forward.y = 0;
    forward = forward.normalized();
    Vector3 right{forward.z, 0, -forward.x};
    Vector3 wish = right * input_.moveX + forward * input_.moveY;
    // A full diagonal would be 1.41 times as fast; shorter wishes keep their length, so a
    // half-tilted stick walks at half speed.
    if (wish.lengthSquared() > 1.0f) wish = wish.normalized();
    move = wish * (walkSpeed * dt);
  }
  RaycastFilter filter;
  filter.ignore = body_.get();
  Vector3 feet = motor_.move(*world, transform().position(), move, dt, filter);
  transform().setPosition(feet);
}

}  // namespace engine
