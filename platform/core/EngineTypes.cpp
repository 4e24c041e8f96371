/*
 * Fills a type registry with the component types the platform itself provides: user interface,
 * audio, rendering, physics, car, combat, joystick and gamepad controls, tweens and paths. A
 * single function makes one add call per type and keeps no state of its own between calls; the
 * caller chooses the registry. Each type is named as a template argument, which is why the
 * component headers have to be included here.
 */
#include "platform/core/EngineTypes.h"

#include "platform/combat/CombatArea.h"
#include "platform/combat/EnemyAgent.h"
#include "platform/combat/FigureMotion.h"
#include "platform/combat/EnemyMarkers.h"
#include "platform/combat/FpsControls.h"
#include "platform/combat/FpsPlayer.h"
#include "platform/combat/LookPad.h"
#include "platform/combat/MinimapDisplay.h"
#include "platform/combat/PlayerHealth.h"
#include "platform/combat/StickPad.h"
#include "platform/combat/Weapon.h"
#include "platform/combat/WeaponHolder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/car/CarCamera.h"
#include "platform/car/CarControls.h"
#include "platform/car/CarController.h"
#include "platform/car/CarWheel.h"
#include "platform/joystick/Joystick.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RainEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressGuard.h"
#include "platform/ui/Slider.h"
#include "platform/tween/RotationTween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/gamepad/ControlsList.h"
#include "platform/gamepad/KeyLabel.h"
#include "platform/ui/WindowSettingsPanel.h"

namespace engine {

// Registration happens when this is called, not during static initialisation, so the types count
// as known only from then on. Engine hands out its registry through types(); run this on it before
// anything looks up one of these types there.
void registerEngineTypes(TypeRegistry& registry) {
  // A further component type needs both its include above and an add line here: the include alone
  // registers nothing, and an add of an undeclared type does not compile.
  registry.add<Text>();
  registry.add<Image>();
  registry.add<Button>();
  registry.add<PressGuard>();
  registry.add<Slider>();
  registry.add<AudioSource>();
  registry.add<AudioListener>();
  registry.add<Camera>();
  registry.add<Light>();
  registry.add<MeshRenderer>();
  registry.add<RenderSettings>();
  registry.add<RainEffect>();
  registry.add<Canvas>();
  registry.add<UiRect>();
  registry.add<Animation>();
  registry.add<Animator>();
  registry.add<Rigidbody>();
  registry.add<BoxCollider>();
  registry.add<SphereCollider>();
  registry.add<CapsuleCollider>();
  registry.add<PlaneCollider>();
  registry.add<MeshCollider>();
  registry.add<CarController>();
  registry.add<CarWheel>();
  registry.add<CarCamera>();
  registry.add<CarControls>();
  registry.add<Joystick>();
  registry.add<FpsControls>();
  registry.add<LookPad>();
  registry.add<StickPad>();
  registry.add<FpsPlayer>();
  registry.add<PlayerHealth>();
  registry.add<Weapon>();
  registry.add<WeaponHolder>();
  registry.add<EnemyAgent>();
  registry.add<FigureMotion>();
  registry.add<CombatArea>();
  registry.add<MinimapDisplay>();
  registry.add<EnemyMarkers>();
  registry.add<RotationTween>();
  registry.add<PathFollower>();
  registry.add<WindowSettingsPanel>();
  registry.add<ControlsList>();
  registry.add<KeyLabel>();
}

}  // namespace engine
