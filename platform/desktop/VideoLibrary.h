#pragma once
// The video readers live in a module of their own (convoy-video.so, beside the window module):
// FFmpeg and the hundred-odd libraries it brings cost the dynamic loader more than the window's
// own libraries, and only the splash screen plays a video. The module loads the first time a
// video is asked for, so a start straight into the menu or a level never pays for it. The tests,
// which link the window code statically, have the readers built in instead.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A video's pictures, one after the other, as RGBA.
class VideoPictures {
 public:
  virtual ~VideoPictures() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// The next picture into `rgba` (width x height x 4 bytes, top row first) and its time from
  /// the start in `seconds`; false after the last one.
  virtual bool next(std::vector<uint8_t>& rgba, double& seconds) = 0;
};

/// What the video module offers.
struct VideoCalls {
  /// The pictures of `file`, or null with `error` saying why.
  std::unique_ptr<VideoPictures> (*openPictures)(const std::filesystem::path& file, std::string& error);
  /// `file`'s sound track for a device of `rate` Hz and `channels` channels (empty when it has
  /// none); false, with `error` saying why, when the track cannot be read.
  bool (*readSoundTrack)(const std::filesystem::path& file, int rate, int channels, std::vector<int16_t>& samples,
                         std::string& error);
};

class VideoLibrary {
 public:
  /// The module's file name.
  static constexpr const char* kModuleName = "convoy-video.so";
  /// The readers, loaded on the first call (calls from other threads wait for that one load);
  /// null, with `error` saying why, when the module is missing or is not the video module.
  static const VideoCalls* calls(std::string& error);
};

}  // namespace engine

/// The video module's entry point.
extern "C" const engine::VideoCalls* convoyVideoCalls();
