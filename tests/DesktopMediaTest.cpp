// The parts of the desktop backend that need no window: pictures, video decoding, sound on SDL's
// dummy driver, and starting the address opener.

#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "EngineTestSupport.h"
#include "TestFolder.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/VideoDecoder.h"

using namespace engine;

namespace {

/// Polls `done` for up to `seconds`: for things that happen in another process or thread.
template <class F>
bool eventually(F done, double seconds = 10.0) {
  // A steady clock keeps the limit right even if the system time is changed during the wait.
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look, since the event may have come during the final sleep.
  return done();
}

}  // namespace

TEST(PngFile, WritesOpaquePixelsTopRowFirst) {
  auto folder = testfiles::freshFolder();
  // Two pixels by four rows, 32 bytes, with several alpha values below 255 to show that the writer
  // replaces them.
  std::vector<uint8_t> rgba = {255, 0, 0, 10, 0, 255, 0, 255, 0, 0, 255, 0, 9, 8, 7, 255,
                               1, 2, 3, 4,    5, 6, 7, 8,     9, 10, 11, 12, 13, 14, 15, 16};
  std::string error;
  // The folder "deep" does not exist yet, so write has to create it.
  ASSERT_TRUE(PngFile::write(folder / "deep" / "shot.png", 2, 4, rgba, error)) << error;
  int w = 0, h = 0, n = 0;
  // Asks for four channels whatever the file holds, so the bytes line up with rgba; the pointer
  // frees them with stb's own function.
  std::unique_ptr<stbi_uc, void (*)(void*)> back(
      stbi_load((folder / "deep" / "shot.png").c_str(), &w, &h, &n, 4), stbi_image_free);
  ASSERT_TRUE(back);
  ASSERT_EQ(w, 2);
  ASSERT_EQ(h, 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    // Every fourth byte is alpha: byte 3 went in as 10 and must come back as 255, while byte 0
    // stays 255 and byte 4 stays 0.
    EXPECT_EQ(back.get()[i], i % 4 == 3 ? 255 : rgba[i]) << "byte " << i;
  }
  // Three by three pixels need 36 bytes but only 32 are given, so the size check must refuse.
  EXPECT_FALSE(PngFile::write(folder / "x.png", 3, 3, rgba, error));
  EXPECT_FALSE(PngFile::write("/proc/no/such/place.png", 2, 4, rgba, error));
}

TEST(VideoDecoder, ReadsEveryPictureOfTheSplashVideoInOrder) {
  VideoDecoder video(CONVOY_SOURCE_DIR "/assets/video/ZAV.mp4");
  EXPECT_EQ(video.width(), 960);
  EXPECT_EQ(video.height(), 640);
  std::vector<uint8_t> rgba;
  // Starting below zero lets a first picture at time 0 pass the strictly rising check.
  double at = -1, last = -1;
  int pictures = 0;
  bool someLight = false;
  while (video.next(rgba, at)) {
    ASSERT_EQ(rgba.size(), 960u * 640u * 4u);
    EXPECT_GT(at, last);
    last = at;
    ++pictures;
    // Half way the title is up: somewhere the picture is not dark.
    if (pictures == 75) {
      // Steps pixel by pixel and adds red, green and blue; a sum above 450 of 765 means an average
      // above 150 a channel. One such pixel is enough.
      for (std::size_t i = 0; i < rgba.size() && !someLight; i += 4) someLight = rgba[i] + rgba[i + 1] + rgba[i + 2] > 450;
    }
  }
  EXPECT_EQ(pictures, 150);  // 5 s at 30 a second
  // Times count from 0, so picture 150 begins at 149/30, about 4.97 s, and not at 5 s.
  EXPECT_NEAR(last, 149.0 / 30.0, 0.01);
  EXPECT_TRUE(someLight);
  EXPECT_FALSE(video.next(rgba, at)) << "stays at the end";
  // A sound file exists and opens but has no pictures, so it must throw just as a missing file
  // does.
  EXPECT_THROW(VideoDecoder(CONVOY_SOURCE_DIR "/assets/audio/click.ogg"), std::runtime_error);
  EXPECT_THROW(VideoDecoder("/no/such/video.mp4"), std::runtime_error);
}

TEST(MixerAudio, VoicesPlayPauseStopAndFinish) {
  // Has to come before MixerAudio is built, because SDL reads the variable when it opens its
  // audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  enginetest::QuietLog quiet;
  MixerAudio audio(CONVOY_SOURCE_DIR "/assets");
  uint32_t music = audio.play("audio/music_menu.ogg", 0.5f, 1.0f, true);
  uint32_t click = audio.play("audio/click.ogg", 1.0f, 1.0f, false);
  ASSERT_NE(music, 0u);
  ASSERT_NE(click, 0u);
  EXPECT_NE(music, click);
  EXPECT_TRUE(audio.playing(music));
  // Mixing runs outside this thread, so the end of the click is polled for instead of expected at
  // a fixed moment.
  EXPECT_TRUE(eventually([&] { return !audio.playing(click); })) << "a one-shot ends by itself";
  audio.stop(music);
  EXPECT_FALSE(audio.playing(music));
  audio.stop(music);  // twice is harmless
  // 0 is the id for a sound that could not be started, and below it must count as not playing.
  EXPECT_EQ(audio.play("audio/no_such_clip.ogg", 1, 1, false), 0u);
  EXPECT_TRUE(quiet.contains("cannot load audio/no_such_clip.ogg"));
  EXPECT_FALSE(audio.playing(0));
}

TEST(MixerAudio, BackgroundHoldsEverySoundAndGivesBackOnlyWhatTheGameDidNotPause) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(CONVOY_SOURCE_DIR "/assets");
  uint32_t music = audio.play("audio/music_menu.ogg", 1, 1, true);
  uint32_t engineLoop = audio.play("audio/engine.ogg", 1, 1.5f, true);  // a pitched copy
  ASSERT_NE(engineLoop, 0u);
  // Paused before pauseAll, so the mixer has to remember that this pause was not its own;
  // resumeAll must then leave it alone until resume is called.
  audio.pause(engineLoop);  // the game's own pause
  audio.pauseAll();
  EXPECT_TRUE(audio.paused(music));
  uint32_t late = audio.play("audio/horn.ogg", 1, 1, false);  // started while in the background
  // A sound started during the hold must begin paused, or it would be heard in the background.
  EXPECT_TRUE(audio.paused(late));
  audio.resumeAll();
  EXPECT_FALSE(audio.paused(music));
  EXPECT_FALSE(audio.paused(late));
  EXPECT_TRUE(audio.paused(engineLoop));
  audio.resume(engineLoop);
  EXPECT_FALSE(audio.paused(engineLoop));
}

TEST(MixerAudio, MusicStreamsOneTrackAtATimeAndASecondAtOnceStillPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(CONVOY_SOURCE_DIR "/assets");
  uint32_t menu = audio.play("audio/music_menu.ogg", 1, 1, true);
  // The first track holds the only music stream, so this one takes the other path and must still
  // get an id and controls of its own.
  uint32_t selection = audio.play("audio/music_selection.ogg", 1, 1, true);  // while the stream is busy
  ASSERT_NE(menu, 0u);
  ASSERT_NE(selection, 0u);
  EXPECT_NE(menu, selection);
  EXPECT_TRUE(audio.playing(menu));
  EXPECT_TRUE(audio.playing(selection)) << "decoded whole beside the stream";
  audio.pause(menu);
  EXPECT_TRUE(audio.paused(menu));
  EXPECT_FALSE(audio.paused(selection));
  audio.pauseAll();
  audio.resumeAll();
  EXPECT_TRUE(audio.paused(menu)) << "what the game paused stays paused";
  audio.resume(menu);
  EXPECT_FALSE(audio.paused(menu));
  audio.stop(menu);
  EXPECT_FALSE(audio.playing(menu));
  EXPECT_TRUE(audio.playing(selection));
  // The stream is free again: the next track takes it, and the old id reaches nothing.
  uint32_t gameplay = audio.play("audio/music_gameplay.ogg", 1, 1, false);
  ASSERT_NE(gameplay, 0u);
  EXPECT_TRUE(audio.playing(gameplay));
  // The stopped track's id is used on purpose: if ids named only the stream, these calls would
  // silence the new track.
  audio.stop(menu);
  audio.pause(menu);
  EXPECT_TRUE(audio.playing(gameplay));
  EXPECT_FALSE(audio.paused(gameplay));
}

TEST(MixerAudio, AnIdOfAReplacedSoundNoLongerReachesItsChannel) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(CONVOY_SOURCE_DIR "/assets");
  uint32_t first = audio.play("audio/engine.ogg", 1, 1, true);
  audio.stop(first);
  uint32_t second = audio.play("audio/engine.ogg", 1, 1, true);
  // The low eight bits of an id are its channel. With those equal, only the higher bits can tell
  // the old sound from the new, which is what the stale calls below rely on.
  ASSERT_EQ(first & 0xff, second & 0xff) << "both take the first free channel";
  audio.stop(first);
  audio.pause(first);
  EXPECT_TRUE(audio.playing(second));
  EXPECT_FALSE(audio.paused(second));
}

