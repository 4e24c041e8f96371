#pragma once
// What audio sources need from a sound device. Headless runs have none: sources then only keep
// their state, which scripts and tests can read.

#include <cstdint>
#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts `clip` (a path under the assets folder); returns a voice id, or 0 when it cannot play.
  virtual uint32_t play(const std::string& clip, float volume, float pitch, bool loop) = 0;
  virtual void setVolume(uint32_t voice, float volume) = 0;
  virtual void pause(uint32_t voice) = 0;
  virtual void resume(uint32_t voice) = 0;
  virtual void stop(uint32_t voice) = 0;
  /// False once a one-shot voice has finished.
  virtual bool playing(uint32_t voice) const = 0;
};

}  // namespace engine
