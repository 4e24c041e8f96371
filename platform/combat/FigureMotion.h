#pragma once
// FigureMotion: moves the limbs of a jointed figure (a man built of a body and four limbs, each
// limb a child object turning about its joint at the hip or the shoulder) by what the figure is
// doing: it stands; it walks or runs, legs and arms swinging in step with the ground it covers
// (measured from its own movement, whatever moves it); it aims (`aim`, set by whoever drives it),
// both arms brought up to the gun; and once it has gone over (its up axis tipped past 60 degrees,
// however it was toppled) it lies with its arms flung out. The limbs ease from pose to pose with
// the game's time, so a paused game stands still, and a figure that stands still writes nothing,
// so the renderer can keep it in its still batches.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector3.h"

namespace engine {

class FigureMotion : public Component {
  CONVOY_COMPONENT(FigureMotion)
  static void describe(TypeBuilder<FigureMotion>& t) {
    t.field("legL", &FigureMotion::legL).field("legR", &FigureMotion::legR);
    t.field("armL", &FigureMotion::armL).field("armR", &FigureMotion::armR);
    t.field("stride", &FigureMotion::stride).field("swing", &FigureMotion::swing);
    t.field("holdsGun", &FigureMotion::holdsGun).field("aim", &FigureMotion::aim);
  }

  Ref<GameObject> legL, legR, armL, armR;  ///< The limbs; their objects sit at the joints.
  float stride = 1.4f;    ///< Ground covered in one whole cycle of the legs (m).
  float swing = 30.0f;    ///< How far a leg swings each way at a walk (degrees).
  bool holdsGun = false;  ///< The right arm holds a gun forward even at rest.
  bool aim = false;       ///< Both arms up to the gun.

  /// The pose the limbs go to: pitch of each limb about its joint (degrees, negative forward),
  /// and how far the arms turn out to the side (roll, degrees).
  struct Pose {
    float legL = 0, legR = 0, armL = 0, armR = 0;
    float armLYaw = 0, armLRoll = 0, armRRoll = 0;
  };
  /// The pose at a `speed` over the ground (m/s), at `phase` (radians) into the cycle.
  Pose poseFor(float speed, float phase, bool down) const;
  /// Ground speed as last measured (m/s), smoothed.
  float speed() const { return speed_; }
  bool down() const;

  void start() override;
  void update() override;

 private:
  void apply(GameObject* limb, float pitch, float yaw, float roll, float& shownPitch, float& shownYaw,
             float& shownRoll);

  Vector3 last_;
  float speed_ = 0.0f;
  float phase_ = 0.0f;
  Pose shown_;
  float shownLegLYaw_ = 0, shownLegLRoll_ = 0, shownLegRYaw_ = 0, shownLegRRoll_ = 0;
  float shownArmRYaw_ = 0;
};

}  // namespace engine
