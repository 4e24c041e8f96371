#pragma once
// Reads the pictures of a video file one after the other as RGBA, through FFmpeg (libavformat
// to read the file, libavcodec to decode, libswscale to convert). VideoSoundTrack reads the sound.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/desktop/Ffmpeg.h"
#include "platform/desktop/VideoLibrary.h"

namespace engine {

class VideoDecoder : public VideoPictures {
 public:
  /// Opens the file's first video stream; throws std::runtime_error when it cannot be read.
  explicit VideoDecoder(const std::filesystem::path& file);
  ~VideoDecoder() override;
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  /// Decodes the next picture into `rgba` (width x height x 4 bytes, top row first) and its time
  /// from the start in `seconds`; false after the last one.
  bool next(std::vector<uint8_t>& rgba, double& seconds) override;

 private:
  bool receive(std::vector<uint8_t>& rgba, double& seconds);

  ffmpeg::Format format_;
  ffmpeg::Codec codec_;
  ffmpeg::Frame frame_;
  ffmpeg::Packet packet_;
  ffmpeg::Scaler scaler_;
  int stream_ = -1;
  int width_ = 0;
  int height_ = 0;
  double timeBase_ = 0.0;
  bool drained_ = false;
};

}  // namespace engine
