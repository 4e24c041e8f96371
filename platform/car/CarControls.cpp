#include "platform/car/CarControls.h"

#include "platform/core/Engine.h"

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

void CarControls::fixedUpdate() { feed(); }

void CarControls::onDisable() {
  if (CarController* old = fed_.get()) clearInputs(*old);
  fed_ = nullptr;
}

void CarControls::feed() {
  CarController* target = isActiveAndEnabled() ? activeCar() : nullptr;
  CarController* old = fed_.get();
  if (old && old != target) clearInputs(*old);
  fed_ = target;
  if (!target) return;
  const Input& keys = engine().input();
  bool kb = useKeyboard;
  bool go = accelerate || (kb && (keys.key(Key::Up) || keys.key(Key::W)));
  bool stop = brake || (kb && (keys.key(Key::Down) || keys.key(Key::S)));
  bool toLeft = left || (kb && (keys.key(Key::Left) || keys.key(Key::A)));
  bool toRight = right || (kb && (keys.key(Key::Right) || keys.key(Key::D)));
  target->throttleInput = go ? 1.0f : 0.0f;
  target->brakeInput = stop ? 1.0f : 0.0f;
  target->steerInput = (toRight ? 1.0f : 0.0f) - (toLeft ? 1.0f : 0.0f);
  target->handbrakeInput = handbrake || (kb && keys.key(Key::Space));
}

}  // namespace engine
