#pragma once
// Plays named property clips on its object: Play(name) starts one from the beginning (stopping
// the one before), Stop() stops where it is. With `playAutomatically` the clip named `clip`
// starts with the object. `unscaledTime` keeps it moving while the game is paused.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/ClipPlayback.h"

namespace engine {

class Animation : public Component {
  CONVOY_COMPONENT(Animation)
  static void describe(TypeBuilder<Animation>& t) {
    t.field("clips", &Animation::clips).field("clip", &Animation::clip);
    t.field("playAutomatically", &Animation::playAutomatically).field("unscaledTime", &Animation::unscaledTime);
    t.op("Play", &Animation::Play).op("Stop", &Animation::Stop);
  }

  std::vector<AnimationClip> clips;
  std::string clip;  ///< The default clip.
  bool playAutomatically = true;
  bool unscaledTime = false;

  /// Starts the clip named `name`; false (and a log line) when there is none.
  bool play(const std::string& name);
  void Play(const std::string& name) { play(name); }
  void Stop();
  bool isPlaying() const { return playback_.playing(); }
  bool isPlaying(const std::string& name) const { return playback_.playing() && playback_.clipName() == name; }

  void start() override;
  void update() override;

 private:
  ClipPlayback playback_;
};

}  // namespace engine
