#pragma once
// The engine's clock. Game time advances by frame time times the time scale; physics steps
// accumulate game time in fixed steps.

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Game time at the start of this frame, in seconds.
  double time() const { return time_; }
  /// Unscaled time at the start of this frame, in seconds.
  double unscaledTime() const { return unscaledTime_; }
  /// Duration of the last frame in game time; inside a physics step, the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Game seconds per real second; pause uses 1e-5.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  /// Physics step in game seconds (0.02 by default).
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0f ? step : fixedDeltaTime_; }
  /// At most this many physics steps run in one frame; the rest of a long frame is dropped, so that
  /// a slow step (a long frame, so more steps due in the next) cannot snowball.
  int maxStepsPerFrame() const { return maxStepsPerFrame_; }
  void setMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps > 0 ? steps : 1; }
  /// Game time dropped so far by that cap, in seconds.
  double droppedTime() const { return droppedTime_; }
  /// Frames begun so far (the first frame is 1).
  uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class Engine;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  int maxStepsPerFrame_ = 5;  // 0.1 s of game time, the longest frame the window hands over
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  double fixedAccumulator_ = 0.0;
  double droppedTime_ = 0.0;
};

}  // namespace engine
