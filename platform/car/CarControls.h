#pragma once
// CarControls: the on-screen driving controls and the keyboard, feeding the active car. Each
// on-screen control binds its press and release (Button onPress / onRelease) to the operations
// below, which set and clear one held flag each. The keys add to the flags while held: Up/W
// accelerate, Down/S brake (and reverse), Left/A and Right/D steer, Space the hand-brake.
//
// The active car is `car`, or, when that is empty, the car the chase camera `camera` follows. A car
// that stops being the active one has its inputs cleared.
//
// A key stands for its on-screen control: when the control is named (`accelerateButton` and the
// rest), the key drives only while a press at the control's centre would reach that control, so
// a panel over the controls (a briefing, the pause panel, an end panel) stops the keys as it stops
// the fingers. A key whose control is not named drives whenever the controls are shown.
//
// `speedText`, when named, shows the active car's speed every frame ("SPEED 24 km/h").

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/car/CarCamera.h"
#include "platform/car/CarController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class CarControls : public Component {
  CONVOY_COMPONENT(CarControls)
  static void describe(TypeBuilder<CarControls>& t) {
    t.field("car", &CarControls::car).field("camera", &CarControls::camera);
    t.field("useKeyboard", &CarControls::useKeyboard);
    t.field("accelerateButton", &CarControls::accelerateButton).field("brakeButton", &CarControls::brakeButton);
    t.field("leftButton", &CarControls::leftButton).field("rightButton", &CarControls::rightButton);
    t.field("handbrakeButton", &CarControls::handbrakeButton).field("speedText", &CarControls::speedText);
    t.op("AcceleratePressed", &CarControls::acceleratePressed).op("AccelerateReleased", &CarControls::accelerateReleased);
    t.op("BrakePressed", &CarControls::brakePressed).op("BrakeReleased", &CarControls::brakeReleased);
    t.op("LeftPressed", &CarControls::leftPressed).op("LeftReleased", &CarControls::leftReleased);
    t.op("RightPressed", &CarControls::rightPressed).op("RightReleased", &CarControls::rightReleased);
    t.op("HandbrakePressed", &CarControls::handbrakePressed).op("HandbrakeReleased", &CarControls::handbrakeReleased);
  }

  Ref<CarController> car;  ///< The car driven; when empty, the one `camera` follows.
  Ref<CarCamera> camera;   ///< The chase camera, to find the active car.
  bool useKeyboard = true; ///< The keys drive too.
  // The on-screen controls the keys stand for (Up/W, Down/S, Left/A, Right/D, Space).
  Ref<Button> accelerateButton, brakeButton, leftButton, rightButton, handbrakeButton;
  Ref<Text> speedText;  ///< Optional readout of the active car's speed, in km/h.

  // Held flags of the on-screen controls.
  bool accelerate = false;
  bool brake = false;
  bool left = false;
  bool right = false;
  bool handbrake = false;

  void acceleratePressed() { set(accelerate, true); }
  void accelerateReleased() { set(accelerate, false); }
  void brakePressed() { set(brake, true); }
  void brakeReleased() { set(brake, false); }
  void leftPressed() { set(left, true); }
  void leftReleased() { set(left, false); }
  void rightPressed() { set(right, true); }
  void rightReleased() { set(right, false); }
  void handbrakePressed() { set(handbrake, true); }
  void handbrakeReleased() { set(handbrake, false); }

  /// The readout for a speed in m/s, either way along the car: "SPEED 24 km/h".
  static std::string speedReadout(float metresPerSecond);
  /// The car the controls drive now, or null.
  CarController* activeCar() const;
  /// A press at the centre of this control would reach it now (it is shown, clickable and
  /// nothing that catches the pointer lies over it). An empty reference counts as reachable.
  bool reachable(const Ref<Button>& control) const;

  void fixedUpdate() override;
  void update() override;
  void onDisable() override;

 private:
  /// The same, laying the interface out into `layout` when it is still empty.
  bool reachable(const Ref<Button>& control, std::optional<UiLayout>& layout) const;
  void set(bool& flag, bool on) {
    flag = on;
    feed();
  }
  /// Writes the flags and held keys into the active car.
  void feed();

  Ref<CarController> fed_;  // the car last fed
};

}  // namespace engine
