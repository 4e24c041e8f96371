/*
 * Collects button and joystick input as flags and passes it on to subscribers. Button operations
 * and update write the flags; fixedUpdate reduces them to at most one code through pressedKeys and
 * calls each living subscriber with it. A change therefore reaches subscribers at the next physics
 * step, not at the press.
 */
#include "vehicles/ControlPanel.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace convoy {

void ControlPanel::describe(engine::TypeBuilder<ControlPanel>& t) {
  using C = ControlPanel;
  t.field("MusicSound", &C::MusicSound).field("joystickValue", &C::joystickValue);
  t.field("IsSpeedup", &C::IsSpeedup).field("IsSpeedDown", &C::IsSpeedDown).field("IsForward", &C::IsForward);
  t.field("IsBack", &C::IsBack).field("IsLeft", &C::IsLeft).field("IsRight", &C::IsRight);
  t.field("IsTurnLeft", &C::IsTurnLeft).field("IsTurnRight", &C::IsTurnRight);
  t.op("SpeedUpPressed", &C::SpeedUpPressed).op("SpeedUpReleaseed", &C::SpeedUpReleaseed);
  t.op("SpeedDownPressed", &C::SpeedDownPressed).op("SpeedDownReleased", &C::SpeedDownReleased);
  t.op("ForwardButtonPressed", &C::ForwardButtonPressed).op("ForwardButtonReleased", &C::ForwardButtonReleased);
  t.op("BackButtonPressed", &C::BackButtonPressed).op("BackButtonReleased", &C::BackButtonReleased);
  t.op("LeftButtonPressed", &C::LeftButtonPressed).op("LefBtuttonReleased", &C::LefBtuttonReleased);
  t.op("RightButtonPressed", &C::RightButtonPressed).op("RightButtonReleased", &C::RightButtonReleased);
  t.op("TrunedLeftButtonPressed", &C::TrunedLeftButtonPressed).op("TrunedLeftButtonReleased", &C::TrunedLeftButtonReleased);
  t.op("TrunedRightButtonPressed", &C::TrunedRightButtonPressed).op("TrunedRightButtonReleased", &C::TrunedRightButtonReleased);
}

// Duplicates are not filtered: an owner that subscribes twice is called twice per step.
void ControlPanel::subscribeKeyPressed(engine::Component& owner, KeyHandler handler) {
  keyPressed_.push_back({engine::Ref<engine::Component>(&owner), std::move(handler)});
}

// Entries of dead owners stay in the list until the next physics step, so only living ones are
// counted.
std::size_t ControlPanel::keyPressedSubscribers() const {
  return static_cast<std::size_t>(
      std::count_if(keyPressed_.begin(), keyPressed_.end(), [](const Subscriber& s) { return s.owner.get() != nullptr; }));
}

// The flags must stand in the order of the PressedKeyCode values, because the index becomes the
// code. The first set flag wins: IsForward and IsLeft together give only ForwardPressed (2).
std::vector<PressedKeyCode> ControlPanel::pressedKeys() const {
  const bool flags[] = {IsSpeedup, IsSpeedDown, IsForward, IsBack, IsLeft, IsRight, IsTurnLeft, IsTurnRight};
  std::vector<PressedKeyCode> keys;
  for (int32_t i = 0; i < 8; ++i) {
    if (flags[i]) {
      keys.push_back(static_cast<PressedKeyCode>(i));
      break;
    }
  }
  return keys;
}

// A centred stick clears all four flags; v = 0.7 with h = -0.5 sets IsForward and IsLeft.
void ControlPanel::update() {
  const float v = joystickValue->VerticleJoyStick_Movement;
  const float h = joystickValue->horizontalJoyStick_Movement;
  IsBack = v < kBackBelow;
  IsForward = v > kForwardAbove;
  IsRight = h > kSideBeyond;
  IsLeft = h < -kSideBeyond;
}

void ControlPanel::fixedUpdate() {
  std::vector<PressedKeyCode> keys = pressedKeys();
  std::erase_if(keyPressed_, [](const Subscriber& s) { return s.owner.get() == nullptr; });
  // A handler may subscribe another; call the ones present now, by index.
  const std::size_t count = keyPressed_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // An earlier handler in this loop may have destroyed this owner.
    if (keyPressed_[i].owner.get()) {
      // Run a copy: if the handler subscribes another, the vector may reallocate and destroy the
      // stored function during its own call.
      KeyHandler handler = keyPressed_[i].handler;
      handler(keys);
    }
  }
  // Key::Count means no key is set. The volume test keeps a held key from restarting the music
  // every step, since the first pass sets the volume to 1.
  if (MusicOffOn != engine::Key::Count && engine().input().key(MusicOffOn) && MusicSound && MusicSound->volume != 1.0f) {
    MusicSound->volume = 1.0f;
    MusicSound->play();
  }
}

}  // namespace convoy
