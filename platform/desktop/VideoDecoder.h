#pragma once
// Reads the pictures of a video file one after the other as RGBA, through FFmpeg (libavformat
// to read the file, libavcodec to decode, libswscale to convert). VideoSoundTrack reads the sound.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

class VideoDecoder {
 public:
  /// Opens the file's first video stream; throws std::runtime_error when it cannot be read.
  explicit VideoDecoder(const std::filesystem::path& file);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  /// Decodes the next picture into `rgba` (width x height x 4 bytes, top row first) and its time
  /// from the start in `seconds`; false after the last one.
  bool next(std::vector<uint8_t>& rgba, double& seconds);

 private:
  struct FormatCloser {
    void operator()(AVFormatContext* f) const;
  };
  struct CodecFreer {
    void operator()(AVCodecContext* c) const;
  };
  struct FrameFreer {
    void operator()(AVFrame* f) const;
  };
  struct PacketFreer {
    void operator()(AVPacket* p) const;
  };
  struct ScalerFreer {
    void operator()(SwsContext* s) const;
  };
  bool receive(std::vector<uint8_t>& rgba, double& seconds);

  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecFreer> codec_;
  std::unique_ptr<AVFrame, FrameFreer> frame_;
  std::unique_ptr<AVPacket, PacketFreer> packet_;
  std::unique_ptr<SwsContext, ScalerFreer> scaler_;
  int stream_ = -1;
  int width_ = 0;
  int height_ = 0;
  double timeBase_ = 0.0;
  bool drained_ = false;
};

}  // namespace engine
