/*
 * Keeps the playing and paused state in the source itself and passes each change to the sound
 * device when there is one, so the state reads the same way without a device. Voice 0 means that
 * no voice is held.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Engine.h"
#include "platform/audio/AudioBackend.h"

namespace engine {

void AudioSource::start() {
  if (playOnAwake) play();
}

void AudioSource::play() {
  ++playCount_;
  AudioBackend* device = engine().audio();
  if (device) {
    // The old voice goes first, so a source holds one voice at most and playing again starts the
    // clip afresh.
    if (voice_) device->stop(voice_);
    // A muted source still gets a voice, at volume 0.
    voice_ = clip.empty() ? 0 : device->play(clip.path, mute ? 0.0f : volume, pitch, loop);
  }
  playing_ = true;
  paused_ = false;
}

void AudioSource::pause() {
  if (!playing_) return;
  paused_ = true;
  if (AudioBackend* device = engine().audio(); device && voice_) device->pause(voice_);
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  if (AudioBackend* device = engine().audio(); device && voice_) device->stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!playing_ || paused_) return false;
  // Headless there is no device: a one-shot keeps "playing" until stopped, which is what the
  // game's logic can observe anyway.
  if (AudioBackend* device = gameObject().engine().audio(); device && voice_) return device->playing(voice_);
  return true;
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (AudioBackend* device = engine().audio(); device && voice_) device->setVolume(voice_, mute ? 0.0f : v);
}

void AudioSource::onDisable() {
  // A paused source keeps its voice and state while disabled.
  if (playing_ && !paused_) stop();
}

void AudioSource::onDestroy() { stop(); }

}  // namespace engine
