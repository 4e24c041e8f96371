#pragma once
// Reads the sound track of a video file whole, through FFmpeg (libavformat, libavcodec, and
// libswresample to turn it into the sound device's format: 16-bit samples, interleaved, at the
// device's rate and channel count). A splash video is a few seconds long, so the track is read
// before the pictures start and played as one sound; a track longer than kLongestSeconds is cut
// there (and logged).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class VideoSoundTrack {
 public:
  static constexpr double kLongestSeconds = 120.0;

  /// The samples of `file`'s sound track for a device of `rate` Hz and `channels` channels; empty
  /// when the file has no sound track. Throws std::runtime_error when the track cannot be read.
  static std::vector<int16_t> read(const std::filesystem::path& file, int rate, int channels);
};

}  // namespace engine
