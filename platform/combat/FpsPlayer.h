#pragma once
// FpsPlayer: the first-person player rig. The object is the body: a kinematic Rigidbody with a
// CapsuleCollider, its origin at the feet, turned about the vertical by looking left and right;
// the child `view` carries the camera and tilts up and down. Each physics step the capsule walks
// (CharacterMotor) by the movement input in the body's own axes; each frame the view turns by the
// look input, and the trigger, reload, switch and aim go to the weapon holder.
//
// While `paused` is set, or the player is dead, nothing moves or shoots. The game's pause also
// deactivates the whole object.

#include "platform/combat/CharacterMotor.h"
#include "platform/combat/FpsControls.h"
#include "platform/combat/PlayerHealth.h"
#include "platform/combat/WeaponHolder.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class CombatArea;
class Rigidbody;

class FpsPlayer : public Component {
  CONVOY_COMPONENT(FpsPlayer)
  static void describe(TypeBuilder<FpsPlayer>& t) {
    t.field("paused", &FpsPlayer::paused).field("controls", &FpsPlayer::controls);
    t.field("view", &FpsPlayer::view).field("weapons", &FpsPlayer::weapons);
    t.field("walkSpeed", &FpsPlayer::walkSpeed).field("scopedLookScale", &FpsPlayer::scopedLookScale);
    t.field("radius", &FpsPlayer::radius).field("height", &FpsPlayer::height);
    t.field("stepHeight", &FpsPlayer::stepHeight).field("captureMouse", &FpsPlayer::captureMouse);
    t.field("viewYaw", &FpsPlayer::viewYaw).field("viewPitch", &FpsPlayer::viewPitch);
  }

  bool paused = false;            ///< While set the player neither moves nor shoots.
  Ref<FpsControls> controls;      ///< Where the input comes from.
  Ref<GameObject> view;           ///< The camera's object, a child at eye height.
  Ref<WeaponHolder> weapons;
  float walkSpeed = 4.5f;         ///< m/s.
  float scopedLookScale = 0.3f;   ///< Looking turns slower through a scope.
  float radius = 0.4f;            ///< Capsule (m).
  float height = 1.8f;
  float stepHeight = 0.4f;
  bool captureMouse = true;       ///< In the window, the mouse looks while the fight is on.
  float viewYaw = 0.0f;           ///< Heading of the view (degrees, 0 along +Z), as last turned.
  float viewPitch = 0.0f;         ///< Tilt of the view the player holds (degrees, positive looks down); recoil kicks on top of it.

  /// Turns body and view so that the sights, recoil and all, are on `point` (scripts; the shot
  /// still goes through the trigger).
  void lookAt(const Vector3& point);
  bool grounded() const { return motor_.grounded; }

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;

 private:
  bool canAct() const;
  void applyView();
  /// The controls are up and enemies of a combat area are alive: the briefing, the cut-scene and
  /// the end panels leave the mouse to the user interface.
  bool fighting();

  CharacterMotor motor_;
  FpsInput input_;
  Ref<PlayerHealth> health_;
  Ref<Rigidbody> body_;
  Ref<CombatArea> area_;
  int areaSearchIn_ = 0;
};

}  // namespace engine
