#include "platform/combat/FigureMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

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
  // The limbs start from the pose the scene gives them.
  auto signedAngle = [](float a) { return std::remainder(a, 360.0f); };
  auto read = [&](GameObject* limb, float& pitch, float& yaw, float& roll) {
    if (!limb) return;
    Vector3 e = limb->transform().localEulerAngles();
    pitch = signedAngle(e.x);
    yaw = signedAngle(e.y);
    roll = signedAngle(e.z);
  };
  read(legL.get(), shown_.legL, shownLegLYaw_, shownLegLRoll_);
  read(legR.get(), shown_.legR, shownLegRYaw_, shownLegRRoll_);
  read(armL.get(), shown_.armL, shown_.armLYaw, shown_.armLRoll);
  read(armR.get(), shown_.armR, shownArmRYaw_, shown_.armRRoll);
}

void FigureMotion::apply(GameObject* limb, float pitch, float yaw, float roll, float& shownPitch, float& shownYaw,
                         float& shownRoll) {
  if (!limb) return;
  float k = std::min(1.0f, engine().time().deltaTime() * kEase);
  float p = shownPitch + (pitch - shownPitch) * k, y = shownYaw + (yaw - shownYaw) * k, r = shownRoll + (roll - shownRoll) * k;
  if (std::abs(p - shownPitch) < kWritten && std::abs(y - shownYaw) < kWritten && std::abs(r - shownRoll) < kWritten &&
      std::abs(pitch - shownPitch) < kWritten && std::abs(yaw - shownYaw) < kWritten && std::abs(roll - shownRoll) < kWritten) {
    return;
  }
  shownPitch = p;
  shownYaw = y;
  shownRoll = r;
  limb->transform().setLocalEulerAngles({p, y, r});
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
  Pose want = poseFor(speed_, phase_, down());
  apply(legL.get(), want.legL, 0.0f, 0.0f, shown_.legL, shownLegLYaw_, shownLegLRoll_);
  apply(legR.get(), want.legR, 0.0f, 0.0f, shown_.legR, shownLegRYaw_, shownLegRRoll_);
  apply(armL.get(), want.armL, want.armLYaw, want.armLRoll, shown_.armL, shown_.armLYaw, shown_.armLRoll);
  apply(armR.get(), want.armR, 0.0f, want.armRRoll, shown_.armR, shownArmRYaw_, shown_.armRRoll);
}

}  // namespace engine
