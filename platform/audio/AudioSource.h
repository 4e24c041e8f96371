#pragma once
// An audio source: plays its clip at a volume and pitch; play, pause and stop.

#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class AudioSource : public Component {
  CONVOY_COMPONENT(AudioSource)
  static void describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume).field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop).field("playOnAwake", &AudioSource::playOnAwake);
    t.field("mute", &AudioSource::mute);
    t.op("Play", &AudioSource::play).op("Pause", &AudioSource::pause).op("Stop", &AudioSource::stop);
  }

  AssetRef clip;
  float volume = 1.0f;  ///< 0 to 1.
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void play();
  void pause();
  void stop();
  /// Playing (not paused, not stopped, not finished).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Times play() was called; tests use it to see that a sound was made.
  int playCount() const { return playCount_; }
  void setVolume(float v);

  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  uint32_t voice_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  int playCount_ = 0;
};

}  // namespace engine
