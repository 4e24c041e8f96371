#pragma once
// carcontrolbuttonsanim: gives the on-screen driving controls a physical feel. Each handler gets the
// pressed or released control's object and tilts it over one second: the pedals about x, the
// steering arrows about y, the hand-brake lever about z (with its sound). The driving itself is the
// car package's; this only animates the controls. Scene bindings name the control by its path.

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace convoy {

class carcontrolbuttonsanim : public engine::Component {
  CONVOY_COMPONENT(carcontrolbuttonsanim)
  static void describe(engine::TypeBuilder<carcontrolbuttonsanim>& t);

  engine::Ref<engine::AudioSource> HandBrakeSound;

  static constexpr float kSeconds = 1.0f;

  void racedown(engine::GameObject& control);
  void raceup(engine::GameObject& control);
  void breakdown(engine::GameObject& control);
  void breakup(engine::GameObject& control);
  void leftbuttondown(engine::GameObject& control);
  void leftbuttonup(engine::GameObject& control);
  void rightbuttondown(engine::GameObject& control);
  void rightbuttonup(engine::GameObject& control);
  void handbrakedown(engine::GameObject& control);
  void handbrakeup(engine::GameObject& control);
  /// Puts the control at 90 degrees about z at once and turns it back to where it was.
  void allbutton(engine::GameObject& control);

 private:
  // Scene bindings pass the control as its object's path.
  engine::GameObject& control(const std::string& path);
  void racedownAt(const std::string& p) { racedown(control(p)); }
  void raceupAt(const std::string& p) { raceup(control(p)); }
  void breakdownAt(const std::string& p) { breakdown(control(p)); }
  void breakupAt(const std::string& p) { breakup(control(p)); }
  void leftbuttondownAt(const std::string& p) { leftbuttondown(control(p)); }
  void leftbuttonupAt(const std::string& p) { leftbuttonup(control(p)); }
  void rightbuttondownAt(const std::string& p) { rightbuttondown(control(p)); }
  void rightbuttonupAt(const std::string& p) { rightbuttonup(control(p)); }
  void handbrakedownAt(const std::string& p) { handbrakedown(control(p)); }
  void handbrakeupAt(const std::string& p) { handbrakeup(control(p)); }
  void allbuttonAt(const std::string& p) { allbutton(control(p)); }
};

}  // namespace convoy
