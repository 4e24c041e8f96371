// The entry point of the video module (convoy-video.so): FFmpeg's readers behind the plain
// interface of VideoLibrary.h, so that the window module never links FFmpeg.

#include <exception>

#include "platform/desktop/VideoDecoder.h"
#include "platform/desktop/VideoLibrary.h"
#include "platform/desktop/VideoSoundTrack.h"

namespace engine {
namespace {

std::unique_ptr<VideoPictures> openPictures(const std::filesystem::path& file, std::string& error) {
  try {
    return std::make_unique<VideoDecoder>(file);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

bool readSoundTrack(const std::filesystem::path& file, int rate, int channels, std::vector<int16_t>& samples,
                    std::string& error) {
  try {
    samples = VideoSoundTrack::read(file, rate, channels);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

constexpr VideoCalls kCalls{openPictures, readSoundTrack};

}  // namespace
}  // namespace engine

extern "C" __attribute__((visibility("default"))) const engine::VideoCalls* convoyVideoCalls() {
  return &engine::kCalls;
}
