#pragma once
// One clip playing on an object: its time, and the values it sets as the time moves on. A clip
// that does not loop holds its last values when it ends.

#include <string>

#include "platform/ui/AnimationClip.h"

namespace engine {

class ClipPlayback {
 public:
  /// Starts `clip` from its beginning and shows its first values at once.
  void start(const AnimationClip& clip, GameObject& root);
  /// Moves on by `dt` seconds; returns false once the clip has ended (or nothing plays).
  bool advance(float dt, GameObject& root);
  void stop() { playing_ = false; }
  bool playing() const { return playing_; }
  const std::string& clipName() const { return clip_.name; }
  float time() const { return time_; }

 private:
  AnimationClip clip_;  // a copy: the list it came from may change while it plays
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
