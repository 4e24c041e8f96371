/*
 * Keeps the clock of one clip and writes the clip's values to the object at each step.
 */
#include "platform/ui/ClipPlayback.h"

#include <cmath>

namespace engine {

void ClipPlayback::start(const AnimationClip& clip, GameObject& root) {
  clip_ = clip;
  time_ = 0.0f;
  playing_ = true;
  clip_.sample(root, 0.0f);
}

bool ClipPlayback::advance(float dt, GameObject& root) {
  if (!playing_) return false;
  time_ += dt;
  if (clip_.loop && clip_.length > 0.0f) {
    // Wrapping keeps the overshoot: with length 1, a time of 1.2 becomes 0.2.
    time_ = std::fmod(time_, clip_.length);
  } else if (time_ >= clip_.length) {
    time_ = clip_.length;
    playing_ = false;
  }
  clip_.sample(root, time_);
  return playing_;
}

}  // namespace engine
