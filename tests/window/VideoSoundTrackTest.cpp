// The splash video's sound track, read into the sound device's format.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/desktop/VideoSoundTrack.h"

using engine::VideoSoundTrack;

namespace {

const std::filesystem::path kSplash = CONVOY_SOURCE_DIR "/assets/video/ZAV.mp4";

// Root mean square, the loudness measure: samples 300 and -300 give 300. The sum is a double
// because two full-scale squares already overflow an int32_t. No samples give 0 instead of a
// division by zero.
double rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Creates the folder but not the file, so a name nobody has written to is a missing file.
std::filesystem::path scratch(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(CONVOY_BUILD_DIR) / "video-sound-test";
  std::filesystem::create_directories(dir);
  return dir / name;
}

}  // namespace

TEST(VideoSoundTrack, TheSplashTrackIsReadWholeAtTheDeviceRateAndChannelCount) {
  struct Case {
    int rate, channels;
  } cases[] = {{44100, 2}, {22050, 1}, {48000, 2}};
  for (const Case& c : cases) {
    std::vector<int16_t> s = VideoSoundTrack::read(kSplash, c.rate, c.channels);
    // Samples are interleaved, so both divisions are needed: 441000 samples at 2 channels and
    // 44100 Hz are 5 seconds.
    double seconds = static_cast<double>(s.size()) / c.channels / c.rate;
    EXPECT_NEAR(seconds, 5.0, 0.15) << c.rate << " Hz, " << c.channels << " channels";
    EXPECT_GT(rms(s), 300.0) << "an engine and a horn, not silence";
    ASSERT_EQ(s.size() % static_cast<std::size_t>(c.channels), 0u);
    if (c.channels == 2) {
      // The track is mono: both sides of each frame carry it alike.
      std::size_t differ = 0;
      // Each comparison adds 0 or 1. A difference of one step is let through as rounding.
      for (std::size_t i = 0; i + 1 < s.size(); i += 2) differ += std::abs(s[i] - s[i + 1]) > 1;
      EXPECT_EQ(differ, 0u);
    }
  }
}

TEST(VideoSoundTrack, AVideoWithoutSoundGivesNoSamplesAndABrokenFileIsAnError) {
  std::filesystem::path silent = scratch("silent.mp4");
  // The only input is half a second of generated black, so the file has no audio stream. The -y
  // overwrites the copy an earlier run left.
  std::string make = "ffmpeg -loglevel error -y -f lavfi -i color=c=black:s=64x64:d=0.5 -c:v mpeg4 " +
                     silent.string();
  ASSERT_EQ(std::system(make.c_str()), 0) << "ffmpeg makes the fixture";
  EXPECT_TRUE(VideoSoundTrack::read(silent, 44100, 2).empty());

  std::filesystem::path broken = scratch("broken.mp4");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // read.
  std::ofstream(broken) << "not a video at all";
  EXPECT_THROW(VideoSoundTrack::read(broken, 44100, 2), std::runtime_error);
  EXPECT_THROW(VideoSoundTrack::read(scratch("missing.mp4"), 44100, 2), std::runtime_error);
  // The file is good here; the rate of 0 alone must cause the error.
  EXPECT_THROW(VideoSoundTrack::read(kSplash, 0, 2), std::runtime_error);
}
