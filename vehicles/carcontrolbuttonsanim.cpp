/*
 * Scene events arrive with a control's path, which is looked up and passed to a handler that
 * starts a one-second rotation tween. Press handlers turn the control to a fixed angle and release
 * handlers turn the same axis to 0, so the pairs need no state between them.
 */
#include "vehicles/carcontrolbuttonsanim.h"

#include "platform/core/Engine.h"
#include "platform/core/MissingReference.h"
#include "platform/tween/RotationTween.h"

namespace convoy {

using engine::EulerAngles;
using engine::RotationTween;

void carcontrolbuttonsanim::describe(engine::TypeBuilder<carcontrolbuttonsanim>& t) {
  using C = carcontrolbuttonsanim;
  t.field("HandBrakeSound", &C::HandBrakeSound);
  // The bound names leave out the At suffix: "racedown" runs racedownAt, which finds the object
  // and then calls racedown.
  t.op("racedown", &C::racedownAt).op("raceup", &C::raceupAt);
  t.op("breakdown", &C::breakdownAt).op("breakup", &C::breakupAt);
  t.op("leftbuttondown", &C::leftbuttondownAt).op("leftbuttonup", &C::leftbuttonupAt);
  t.op("rightbuttondown", &C::rightbuttondownAt).op("rightbuttonup", &C::rightbuttonupAt);
  t.op("handbrakedown", &C::handbrakedownAt).op("handbrakeup", &C::handbrakeupAt);
  t.op("allbutton", &C::allbuttonAt);
}

// The path is looked up again on every event, and an unknown one throws before a tween starts or
// the sound plays.
engine::GameObject& carcontrolbuttonsanim::control(const std::string& path) {
  engine::GameObject* o = engine().find(path);
  if (!o) throw engine::MissingReference("control " + path);
  return *o;
}

void carcontrolbuttonsanim::racedown(engine::GameObject& c) { RotationTween::rotateTo(c, {.x = 45.0f}, kSeconds); }
// The target is 0 itself, not a remembered angle, so a pedal that rests at another x angle would
// not return to it.
void carcontrolbuttonsanim::raceup(engine::GameObject& c) { RotationTween::rotateTo(c, {.x = 0.0f}, kSeconds); }
void carcontrolbuttonsanim::breakdown(engine::GameObject& c) { RotationTween::rotateTo(c, {.x = 30.0f}, kSeconds); }
void carcontrolbuttonsanim::breakup(engine::GameObject& c) { RotationTween::rotateTo(c, {.x = 0.0f}, kSeconds); }
void carcontrolbuttonsanim::leftbuttondown(engine::GameObject& c) {
  RotationTween::rotateTo(c, {.y = 45.0f}, kSeconds);
}
void carcontrolbuttonsanim::leftbuttonup(engine::GameObject& c) { RotationTween::rotateTo(c, {.y = 0.0f}, kSeconds); }
void carcontrolbuttonsanim::rightbuttondown(engine::GameObject& c) {
  // The sign is opposite to the left arrow's, so the two tilt in opposite directions.
  RotationTween::rotateTo(c, {.y = -45.0f}, kSeconds);
}
void carcontrolbuttonsanim::rightbuttonup(engine::GameObject& c) {
  RotationTween::rotateTo(c, {.y = 0.0f}, kSeconds);
}

void carcontrolbuttonsanim::handbrakedown(engine::GameObject& c) {
  HandBrakeSound->play();
  RotationTween::rotateTo(c, {.z = -15.0f}, kSeconds);
}

void carcontrolbuttonsanim::handbrakeup(engine::GameObject& c) { RotationTween::rotateTo(c, {.z = 0.0f}, kSeconds); }

void carcontrolbuttonsanim::allbutton(engine::GameObject& c) { RotationTween::rotateFrom(c, {.z = 90.0f}, kSeconds); }

}  // namespace convoy
