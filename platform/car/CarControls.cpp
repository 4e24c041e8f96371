/*
 * Turns the on-screen held flags and the keys into throttle, brake, steering and hand-brake inputs
 * for one car. The work is in feed(), which runs from the physics step, the frame update and each
 * press or release. It rewrites the four inputs from scratch and remembers the car in fed_, so
 * that a later change of car or a disable can still clear it.
 */
#include "platform/car/CarControls.h"

#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {

void clearInputs(CarController& car) {
  car.throttleInput = 0.0f;
  car.brakeInput = 0.0f;
  car.steerInput = 0.0f;
  car.handbrakeInput = false;
}

}  // namespace

CarController* CarControls::activeCar() const {
  if (CarController* c = car.get()) return c;
  CarCamera* cam = camera.get();
  GameObject* followed = cam ? cam->target.get() : nullptr;
  return followed ? followed->getComponent<CarController>() : nullptr;
}

bool CarControls::reachable(const Ref<Button>& control) const {
  std::optional<UiLayout> layout;
  return reachable(control, layout);
}

bool CarControls::reachable(const Ref<Button>& control, std::optional<UiLayout>& layout) const {
  if (!control) return true;
  Button* button = control.get();
  if (!button || !button->isActiveAndEnabled() || !button->interactable) return false;
  // Filled by the first key that needs it and reused by the others in the same feed.
  if (!layout) {
    Engine& e = engine();
    layout = UiLayout::compute(e, {e.gui().screenWidth(), e.gui().screenHeight()});
  }
  return !layout->covered(button->gameObject());
}

void CarControls::fixedUpdate() { feed(); }

// Also every frame, so that a panel coming up over the controls takes the keys off the car even
// while the game is paused and no physics step runs.
void CarControls::update() {
  feed();
  if (Text* readout = speedText.get()) {
    if (const CarController* driven = activeCar()) readout->text = speedReadout(driven->speed());
  }
}

std::string CarControls::speedReadout(float metresPerSecond) {
  // The sign is dropped, so reversing at -6.7 m/s gives 24.12 and reads "SPEED 24 km/h".
  return "SPEED " + std::to_string(std::lround(std::abs(metresPerSecond) * 3.6f)) + " km/h";
}

void CarControls::onDisable() {
  if (CarController* old = fed_.get()) clearInputs(*old);
  fed_ = nullptr;
}

void CarControls::feed() {
  CarController* target = isActiveAndEnabled() ? activeCar() : nullptr;
  CarController* old = fed_.get();
  // The target is null while disabled, so this also lets go of the car then; without it the old
  // car would keep its last throttle.
  if (old && old != target) clearInputs(*old);
  fed_ = target;
  if (!target) return;
  const Input& keys = engine().input();
  // A held key counts only while its control could be pressed; the layout is looked at only then.
  std::optional<UiLayout> layout;
  // The order of the tests matters: with no key down, no layout is computed.
  auto held = [&](bool down, const Ref<Button>& control) {
    return useKeyboard && down && reachable(control, layout);
  };
  bool go = accelerate || held(keys.key(Key::Up) || keys.key(Key::W), accelerateButton);
  bool stop = brake || held(keys.key(Key::Down) || keys.key(Key::S), brakeButton);
  bool toLeft = left || held(keys.key(Key::Left) || keys.key(Key::A), leftButton);
  bool toRight = right || held(keys.key(Key::Right) || keys.key(Key::D), rightButton);
  target->throttleInput = go ? 1.0f : 0.0f;
  target->brakeInput = stop ? 1.0f : 0.0f;
  // Left and right together cancel out: 1 - 1 = 0.
  target->steerInput = (toRight ? 1.0f : 0.0f) - (toLeft ? 1.0f : 0.0f);
  target->handbrakeInput = handbrake || held(keys.key(Key::Space), handbrakeButton);
}

}  // namespace engine
