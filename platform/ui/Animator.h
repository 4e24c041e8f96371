#pragma once
// Boolean parameters that play property clips: SetBool(name, v) changes a parameter, and a change
// plays that parameter's clip for the new value. Each parameter plays on its own, so two panels
// driven by two parameters animate together. `entryClip` plays when the object starts.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimatorParameter.h"
#include "platform/ui/ClipPlayback.h"

namespace engine {

class Animator : public Component {
  CONVOY_COMPONENT(Animator)
  static void describe(TypeBuilder<Animator>& t) {
    t.field("clips", &Animator::clips).field("parameters", &Animator::parameters);
    t.field("entryClip", &Animator::entryClip).field("unscaledTime", &Animator::unscaledTime);
    t.op("SetTrue", &Animator::SetTrue).op("SetFalse", &Animator::SetFalse);
  }

  std::vector<AnimationClip> clips;
  std::vector<AnimatorParameter> parameters;
  std::string entryClip;
  bool unscaledTime = false;

  /// Sets a parameter; an unknown name is logged and changes nothing.
  void SetBool(const std::string& name, bool value);
  /// The parameter's value; false (and a log line) for an unknown name.
  bool GetBool(const std::string& name) const;
  void SetTrue(const std::string& name) { SetBool(name, true); }
  void SetFalse(const std::string& name) { SetBool(name, false); }
  /// Some clip of this animator is playing.
  bool isPlaying() const;

  void start() override;
  void update() override;

 private:
  const AnimationClip* clipNamed(const std::string& name) const;
  std::vector<ClipPlayback> playing_;  // one per parameter, then the entry clip
};

}  // namespace engine
