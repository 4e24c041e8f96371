/*
 * Plays sounds through SDL_mixer and hands out voice ids by which they are later controlled.
 * play() sends a long file at plain pitch to the music stream if that is free, and otherwise
 * fetches a decoded clip from the cache and gives it to start(), which playSamples() also uses.
 * The control methods first ask isMusic(), then channelOf(), and an id that matches neither is
 * ignored. Pausing by the game and pausing of everything are tracked apart, so a sound runs only
 * when neither holds it.
 */
#include "platform/desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <stdexcept>

#include "platform/core/AssetPath.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
// Only the starting number: start() doubles it when all are busy, 32 to 64 to 128 and then 255,
// where the music slot sets the limit.
constexpr int kChannels = 32;
constexpr int kChannelBits = 8;  // voice = serial << 8 | channel
// The music stream's voices carry this in place of a channel; channels stop one short of it.
constexpr uint32_t kMusicSlot = (1u << kChannelBits) - 1;
// A compressed clip this long plays for many seconds and would take tens of milliseconds and
// megabytes to decode whole: the game's music tracks are 200 to 400 kB, its effects under 40 kB.
constexpr std::uintmax_t kStreamBytes = 128 * 1024;

// Maps 0..1 to the mixer's 0..128, clamping what lies outside: 0.5 gives 64, and 1.7 gives 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

void MixerAudio::MusicDeleter::operator()(_Mix_Music* m) const { Mix_FreeMusic(m); }

/// A decoded clip in the device's format; a resampled one owns its samples.
struct MixerAudio::Clip {
  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  // Must stay declared before the chunk: members are destroyed in reverse, so the chunk, which
  // only points into these samples, is freed first. Empty for a clip loaded from a file, whose
  // chunk owns its memory.
  std::vector<int16_t> samples;
  std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
};

MixerAudio::MixerAudio(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw std::runtime_error(std::string("no sound: ") + SDL_GetError());
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // Copied before the shutdown call, which could replace the message. The subsystem is closed by
    // hand because a constructor that throws never gets its destructor run.
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error("no sound device: " + why);
  }
  Uint16 format = 0;
  // The device may differ from what was asked for; resampling and callers of playSamples() go by
  // these values.
  Mix_QuerySpec(&frequency_, &format, &deviceChannels_);
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  channels_.resize(kChannels);
  Log::info("audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
            std::to_string(frequency_) + " Hz");
}

// Everything is halted and freed while the mixer is still open, since music and chunks are
// released through it. Left to the members' own destructors, that would happen after
// Mix_CloseAudio().
MixerAudio::~MixerAudio() {
  Mix_HaltMusic();
  music_.reset();
  Mix_HaltChannel(-1);
  played_.clear();
  clips_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const MixerAudio::Clip* MixerAudio::clip(const std::string& path, float pitch) {
  // Pitch is rounded to hundredths so that nearly equal pitches share one cached copy: 1.204 and
  // 1.2 both become "path@120".
  int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100.0f));
  std::string key = path + "@" + std::to_string(cents);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second.get();
  auto made = std::make_unique<Clip>();
  if (cents == 100) {
    made->chunk.reset(Mix_LoadWAV(AssetPath::resolve(assetsDir_, path).string().c_str()));
    // The clip is cached even without a chunk, so a file that fails to load is tried and logged
    // once; callers must check the chunk.
    if (!made->chunk) Log::warning("audio: cannot load " + path + ": " + Mix_GetError());
  } else if (const Clip* original = clip(path, 1.0f); original && original->chunk) {
    // Linear resampling of the device-format frames: faster playback for a higher pitch.
    const Mix_Chunk& src = *original->chunk;
    const auto* in = reinterpret_cast<const int16_t*>(src.abuf);
    std::size_t ch = static_cast<std::size_t>(std::max(deviceChannels_, 1));
    // Length in bytes to frames: in 16-bit stereo a frame is 4 bytes, so 4000 bytes are 1000
    // frames.
    std::size_t frames = src.alen / (sizeof(int16_t) * ch);
    if (frames == 0) return original;
    // Source frames advanced per output frame. At 200 cents the step is 2 and 1000 frames shrink
    // to 500; at 50 it is 0.5 and they grow to 2000.
    double step = cents / 100.0;
    std::size_t outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
    made->samples.resize(outFrames * ch);
    for (std::size_t f = 0; f < outFrames; ++f) {
      double at = static_cast<double>(f) * step;
      // Both neighbours are held to the last frame, so the end of the clip blends with itself and
      // does not read past the buffer. At step 1.5, output frame 1 lies at 1.5, halfway between
      // frames 1 and 2.
      std::size_t i = std::min(static_cast<std::size_t>(at), frames - 1), j = std::min(i + 1, frames - 1);
      double t = at - static_cast<double>(i);
      for (std::size_t c = 0; c < ch; ++c) {
        made->samples[f * ch + c] = static_cast<int16_t>(std::lround(in[i * ch + c] * (1 - t) + in[j * ch + c] * t));
      }
    }
    // The chunk points at the samples without copying them, so the vector must not be resized from
    // here on.
    made->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->samples.data()),
                                        static_cast<Uint32>(made->samples.size() * sizeof(int16_t))));
  }
  // Taken before the move; the pointer stays valid because the map owns the clip through a
  // unique_ptr and entries go only in the destructor.
  const Clip* out = made.get();
  clips_.emplace(key, std::move(made));
  return out;
}

// Finds the channel a voice still holds, or -1. Voice 1283 is serial 5 on channel 3; once another
// sound starts there the stored id differs and the old one no longer matches. A music voice gives
// slot 255, which is beyond the last possible channel, 254.
int MixerAudio::channelOf(uint32_t voice) const {
  if (voice == 0) return -1;
  int ch = static_cast<int>(voice & ((1u << kChannelBits) - 1));
  if (ch >= static_cast<int>(channels_.size()) || channels_[ch].voice != voice) return -1;
  return ch;
}

bool MixerAudio::streams(const std::string& path) {
  auto it = streams_.find(path);
  if (it == streams_.end()) {
    std::error_code ec;
    // A size that cannot be read counts as short, so the file goes to clip(), which logs the
    // failure. The answer is remembered per path.
    std::uintmax_t bytes = std::filesystem::file_size(AssetPath::resolve(assetsDir_, path), ec);
    it = streams_.emplace(path, !ec && bytes >= kStreamBytes).first;
  }
  return it->second;
}

uint32_t MixerAudio::nextVoice(uint32_t slot) {
  ++serial_;
  // The serial has 24 bits and wraps to 1, not 0, so a voice is never 0, the value that means no
  // sound.
  if (serial_ >= (1u << (32 - kChannelBits))) serial_ = 1;
  return (serial_ << kChannelBits) | slot;
}

void MixerAudio::applyMusicVolume() { Mix_VolumeMusic(muted_ ? 0 : mixerVolume(musicVolume_)); }

uint32_t MixerAudio::startMusic(const std::string& path, float volume, bool loop) {
  music_.reset();  // halts what it was playing
  musicVoice_ = 0;
  music_.reset(Mix_LoadMUS(AssetPath::resolve(assetsDir_, path).string().c_str()));
  if (!music_) {
    Log::warning("audio: cannot load " + path + ": " + Mix_GetError());
    return 0;
  }
  // For music the count is the number of plays, so 1 means once; for channels in start() it is the
  // number of repeats, so 0 means once.
  if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
    Log::warning("audio: cannot play " + path + ": " + Mix_GetError());
    music_.reset();
    return 0;
  }
  musicVolume_ = volume;
  musicPausedByGame_ = false;
  applyMusicVolume();
  // A sound started while everything is held must wait for resumeAll() like the rest.
  if (allPaused_) Mix_PauseMusic();
  musicVoice_ = nextVoice(kMusicSlot);
  return musicVoice_;
}

uint32_t MixerAudio::play(const std::string& path, float volume, float pitch, bool loop) {
  bool plainPitch = std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100.0f) == 100;
  // A paused track still counts as playing, so it keeps the stream and is not replaced by a new
  // long clip.
  bool streamBusy = musicVoice_ != 0 && Mix_PlayingMusic();
  if (plainPitch && !streamBusy && streams(path)) return startMusic(path, volume, loop);
  const Clip* c = clip(path, pitch);
  if (!c || !c->chunk) return 0;
  return start(*c, path, volume, loop);
}

uint32_t MixerAudio::playSamples(std::vector<int16_t> samples, float volume) {
  // Sounds of this kind that have ended are let go of first.
  for (auto it = played_.begin(); it != played_.end();) it = playing(it->first) ? std::next(it) : played_.erase(it);
  if (samples.empty()) return 0;
  auto made = std::make_unique<Clip>();
  made->samples = std::move(samples);
  made->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->samples.data()),
                                      static_cast<Uint32>(made->samples.size() * sizeof(int16_t))));
  if (!made->chunk) return 0;
  uint32_t voice = start(*made, "a sound track", volume, false);
  // Kept only if it started. Moving the unique_ptr leaves the clip where it is, so the mixer's
  // pointers stay good.
  if (voice != 0) played_.emplace(voice, std::move(made));
  return voice;
}

uint32_t MixerAudio::start(const Clip& c, const std::string& what, float volume, bool loop) {
  // Channel -1 asks for the first free one.
  int ch = Mix_PlayChannel(-1, c.chunk.get(), loop ? -1 : 0);
  if (ch < 0 && channels_.size() < kMusicSlot) {
    // Every channel is busy: make room for more sounds at once.
    int more = static_cast<int>(std::min<std::size_t>(channels_.size() * 2, kMusicSlot));
    Mix_AllocateChannels(more);
    channels_.resize(static_cast<std::size_t>(more));
    ch = Mix_PlayChannel(-1, c.chunk.get(), loop ? -1 : 0);
  }
  if (ch < 0) {
    Log::warning("audio: no free channel for " + what);
    return 0;
  }
  Mix_Volume(ch, mixerVolume(volume));
  if (allPaused_) Mix_Pause(ch);
  uint32_t voice = nextVoice(static_cast<uint32_t>(ch));
  // Overwrites the id of the sound that last used this channel, which makes that id stale, and
  // clears its pause flag.
  channels_[ch] = {voice, false};
  return voice;
}

void MixerAudio::setVolume(uint32_t voice, float volume) {
  if (isMusic(voice)) {
    musicVolume_ = volume;
    // The wanted volume is stored even while muted, so unmuting brings back the latest one.
    applyMusicVolume();
  } else if (int ch = channelOf(voice); ch >= 0) {
    Mix_Volume(ch, mixerVolume(volume));
  }
}

void MixerAudio::pause(uint32_t voice) {
  if (isMusic(voice)) {
    musicPausedByGame_ = true;
    Mix_PauseMusic();
  }
  if (int ch = channelOf(voice); ch >= 0) {
    channels_[ch].pausedByGame = true;
    Mix_Pause(ch);
  }
}

void MixerAudio::resume(uint32_t voice) {
  if (isMusic(voice)) {
    musicPausedByGame_ = false;
    // While everything is held only the flag changes; resumeAll() then starts the sound.
    if (!allPaused_) Mix_ResumeMusic();
  }
  if (int ch = channelOf(voice); ch >= 0) {
    channels_[ch].pausedByGame = false;
    if (!allPaused_) Mix_Resume(ch);
  }
}

void MixerAudio::stop(uint32_t voice) {
  if (isMusic(voice)) {
    music_.reset();
    musicVoice_ = 0;
  }
  if (int ch = channelOf(voice); ch >= 0) {
    // Halted before its samples are erased from played_ below, as the mixer reads them while it
    // plays. For other voices that erase does nothing.
    Mix_HaltChannel(ch);
    channels_[ch] = {};
  }
  played_.erase(voice);
}

bool MixerAudio::playing(uint32_t voice) const {
  if (isMusic(voice)) return Mix_PlayingMusic() != 0;
  int ch = channelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::setMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);  // the channels, not the music stream
  applyMusicVolume();
}

bool MixerAudio::paused(uint32_t voice) const {
  if (isMusic(voice)) return Mix_PausedMusic() != 0;
  int ch = channelOf(voice);
  return ch >= 0 && Mix_Paused(ch) != 0;
}

void MixerAudio::pauseAll() {
  if (allPaused_) return;
  allPaused_ = true;
  if (musicVoice_) Mix_PauseMusic();
  for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
    // The pausedByGame flags are left alone, so resumeAll() can tell which sounds the game had
    // paused itself.
    if (channels_[ch].voice) Mix_Pause(static_cast<int>(ch));
  }
}

void MixerAudio::resumeAll() {
  if (!allPaused_) return;
  allPaused_ = false;
  if (musicVoice_ && !musicPausedByGame_) Mix_ResumeMusic();
  for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
    if (channels_[ch].voice && !channels_[ch].pausedByGame) Mix_Resume(static_cast<int>(ch));
  }
}

}  // namespace engine
