#pragma once
// The sound device on SDL2_mixer. Short clips are decoded once into memory and play on mixer
// channels; a voice id names a channel and a serial number, so an id of a finished or replaced
// sound never touches the sound now on its channel. A pitch other than 1 plays a resampled copy of
// the clip (kept for reuse), which also changes its length, as a tape would. A long clip (music)
// is streamed through the mixer's one music stream, decoded as it plays, so that starting it costs
// no decoding and it holds no memory once it ends; a second long clip while the stream is busy is
// decoded whole like a short one.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class MixerAudio : public AudioBackend {
 public:
  /// Opens the sound device; throws std::runtime_error when there is none.
  explicit MixerAudio(std::filesystem::path assetsDir);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  uint32_t play(const std::string& clip, float volume, float pitch, bool loop) override;
  void setVolume(uint32_t voice, float volume) override;
  void pause(uint32_t voice) override;
  void resume(uint32_t voice) override;
  void stop(uint32_t voice) override;
  bool playing(uint32_t voice) const override;
  /// Plays samples in the device's format (16-bit, interleaved, frequency() Hz, channels()
  /// channels) once, such as a video's sound track; the mixer keeps them until the sound is
  /// stopped or has ended.
  uint32_t playSamples(std::vector<int16_t> samples, float volume);
  int frequency() const { return frequency_; }
  int channels() const { return deviceChannels_; }
  /// Held, by the game or because the window is in the background.
  bool paused(uint32_t voice) const;

  /// Holds every sound while the window is in the background; resumeAll lets go of them again
  /// (what the game paused itself stays paused).
  void pauseAll();
  void resumeAll();
  bool allPaused() const { return allPaused_; }
  /// Silences everything (no ears: the scene has no enabled audio listener) or not.
  void setMuted(bool muted);
  bool muted() const { return muted_; }

 private:
  struct Clip;
  struct Channel {
    uint32_t voice = 0;
    bool pausedByGame = false;
  };
  struct MusicDeleter {
    void operator()(_Mix_Music* m) const;
  };
  const Clip* clip(const std::string& path, float pitch);
  /// Long enough to stream rather than decode whole.
  bool streams(const std::string& path);
  uint32_t startMusic(const std::string& path, float volume, bool loop);
  bool isMusic(uint32_t voice) const { return voice != 0 && voice == musicVoice_; }
  void applyMusicVolume();
  uint32_t nextVoice(uint32_t slot);
  uint32_t start(const Clip& clip, const std::string& what, float volume, bool loop);
  int channelOf(uint32_t voice) const;

  std::filesystem::path assetsDir_;
  std::map<std::string, std::unique_ptr<Clip>> clips_;
  std::map<uint32_t, std::unique_ptr<Clip>> played_;  // playSamples' sounds, by voice
  std::vector<Channel> channels_;
  std::map<std::string, bool> streams_;  // by path: long enough to stream
  std::unique_ptr<_Mix_Music, MusicDeleter> music_;
  uint32_t musicVoice_ = 0;
  float musicVolume_ = 1.0f;
  bool musicPausedByGame_ = false;
  uint32_t serial_ = 0;
  bool allPaused_ = false;
  bool muted_ = false;
  int frequency_ = 0;
  int deviceChannels_ = 0;
};

}  // namespace engine
