#pragma once
// FigureMotion: moves the limbs of a jointed figure (a man built of a body and four limbs, each
// turning about its joint at the hip or the shoulder) by what the figure is doing: it stands; it walks or runs, legs and arms swinging in step with the ground it covers
// (measured from its own movement, whatever moves it); it aims (`aim`, set by whoever drives it),
// both arms brought up to the gun; and once it has gone over (its up axis tipped past 60 degrees,
// however it was toppled) it lies with its arms flung out. The limbs ease from pose to pose with
// the game's time, so a paused game stands still, and a figure that stands still writes nothing,
// so the renderer can keep it in its still batches.
//
// A limb is either a child object at its joint (`legL` ... `armR`), or, with `parts` (four part
// indices of the figure's own MeshRenderer, legs then arms) and `joints` (their four joints in the
// figure's space), a part of the figure's own model, hanging from its joint in the scene as at
// rest: one mesh and one draw for the whole man, rebuilt only while he moves.

#include <vector>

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
    t.field("parts", &FigureMotion::parts).field("joints", &FigureMotion::joints);
  }

  Ref<GameObject> legL, legR, armL, armR;  ///< The limbs; their objects sit at the joints.
  float stride = 1.4f;    ///< Ground covered in one whole cycle of the legs (m).
  float swing = 30.0f;    ///< How far a leg swings each way at a walk (degrees).
  bool holdsGun = false;  ///< The right arm holds a gun forward even at rest.
  bool aim = false;       ///< Both arms up to the gun.
  std::vector<int32_t> parts;   ///< Or the limbs as parts of the own model: legL, legR, armL, armR.
  std::vector<Vector3> joints;  ///< Their joints in the figure's own space.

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
  /// Eases limb `i` toward its pose; true when it moved.
  bool ease(int i, const Vector3& want, float k);
  void place(int i);

  // Per limb (legL, legR, armL, armR): the angles shown, and for a part its hang below the joint.
  Vector3 shown_[4];
  Vector3 hang_[4];
  bool usesParts_ = false;
  bool started_ = false;

  Vector3 last_;
  float speed_ = 0.0f;
  float phase_ = 0.0f;
};

}  // namespace engine
