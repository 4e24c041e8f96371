#include "platform/combat/FigureMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kEase = 12.0f;        // per second: how fast the limbs go to their pose
constexpr float kWritten = 0.05f;     // degrees: nearer its pose than this, a limb is left alone
constexpr float kHold = -65.0f;       // the right arm down to the gun's grip
constexpr float kAimRight = -82.0f;   // and up to the shoulder
constexpr float kAimLeft = -75.0f;    // the left hand under the fore-end
constexpr float kAimLeftYaw = 38.0f;  // across to it

}  // namespace

bool FigureMotion::down() const { return transform().up().y < 0.5f; }

FigureMotion::Pose FigureMotion::poseFor(float speed, float phase, bool isDown) const {
  Pose p;
  if (isDown) {
    // Over on its back: arms flung out and up, legs a little apart.
    p.armL = -150.0f;
    p.armR = -150.0f;
    p.armLRoll = -35.0f;
    p.armRRoll = 35.0f;
    p.legL = -8.0f;
    p.legR = 4.0f;
    return p;
  }
  // From a stroll to a run the swing grows; standing it is nothing.
  float walking = std::clamp(speed / 1.2f, 0.0f, 1.0f);
  float running = std::clamp((speed - 2.0f) / 2.0f, 0.0f, 1.0f);
  float leg = swing * walking * (1.0f + 0.4f * running) * std::sin(phase);
  p.legL = leg;
  p.legR = -leg;
  p.armL = -0.7f * leg;
  p.armR = 0.7f * leg;
  if (holdsGun) p.armR = kHold + 0.15f * leg;
  if (aim) {
    p.armR = kAimRight;
    p.armL = kAimLeft;
    p.armLYaw = kAimLeftYaw;
  }
  return p;
}

void FigureMotion::start() {
  last_ = transform().position();
  auto signedAngles = [](const Vector3& e) {
    return Vector3{std::remainder(e.x, 360.0f), std::remainder(e.y, 360.0f), std::remainder(e.z, 360.0f)};
  };
  MeshRenderer* model = gameObject().getComponent<MeshRenderer>();
  usesParts_ = parts.size() == 4 && joints.size() == 4 && model;
  for (int i = 0; i < 4; ++i) {
    if (usesParts_) {
      auto at = static_cast<std::size_t>(parts[static_cast<std::size_t>(i)]);
      if (at >= model->parts.size()) {
        usesParts_ = false;
        continue;
      }
      // The part hangs from its joint as the scene places it, turned as the scene turns it.
      const MeshPart& part = model->parts[at];
      Quaternion rest = Quaternion::euler(part.rotation);
      hang_[i] = rest.inverse() * (part.position - joints[static_cast<std::size_t>(i)]);
      shown_[i] = signedAngles(part.rotation);
    } else if (GameObject* limb = (i == 0 ? legL : i == 1 ? legR : i == 2 ? armL : armR).get()) {
      // The limbs start from the pose the scene gives them.
      shown_[i] = signedAngles(limb->transform().localEulerAngles());
    }
  }
}

bool FigureMotion::ease(int i, const Vector3& want, float k) {
  Vector3& shown = shown_[i];
  Vector3 left = want - shown;
  if (std::abs(left.x) < kWritten && std::abs(left.y) < kWritten && std::abs(left.z) < kWritten) return false;
  shown += left * k;
  return true;
}

void FigureMotion::place(int i) {
  if (usesParts_) {
    MeshRenderer& model = *gameObject().getComponent<MeshRenderer>();
    MeshPart& part = model.parts[static_cast<std::size_t>(parts[static_cast<std::size_t>(i)])];
    part.rotation = shown_[i];
    part.position = joints[static_cast<std::size_t>(i)] + Quaternion::euler(shown_[i]) * hang_[i];
    return;
  }
  if (GameObject* limb = (i == 0 ? legL : i == 1 ? legR : i == 2 ? armL : armR).get()) {
    limb->transform().setLocalEulerAngles(shown_[i]);
  }
}

void FigureMotion::update() {
  const float dt = engine().time().deltaTime();
  if (dt <= 0.0f) return;
  Vector3 here = transform().position();
  Vector3 moved{here.x - last_.x, 0.0f, here.z - last_.z};
  last_ = here;
  // A jump (a teleport, a respawn) is no step.
  float v = std::min(moved.length() / dt, 8.0f);
  speed_ += (v - speed_) * std::min(1.0f, dt * 8.0f);
  if (speed_ < 0.05f) speed_ = 0.0f;
  phase_ = std::fmod(phase_ + speed_ * dt / std::max(stride, 0.1f) * kTwoPi, kTwoPi);
  // Come to a stop, the legs come together rather than freezing mid-stride.
  if (speed_ == 0.0f) phase_ = 0.0f;
  Pose p = poseFor(speed_, phase_, down());
  const Vector3 want[4] = {{p.legL, 0, 0}, {p.legR, 0, 0}, {p.armL, p.armLYaw, p.armLRoll}, {p.armR, 0, p.armRRoll}};
  // The first frame takes the pose at once (a gunman starts with his gun up), then the limbs ease.
  float k = started_ ? std::min(1.0f, dt * kEase) : 1.0f;
  started_ = true;
  bool posed = false;
  for (int i = 0; i < 4; ++i) {
    if (!ease(i, want[i], k)) continue;
    place(i);
    posed = true;
  }
  if (posed && usesParts_) gameObject().getComponent<MeshRenderer>()->changed();
}

}  // namespace engine
