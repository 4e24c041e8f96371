#pragma once
// What the video readers share of FFmpeg: owners for its objects (each freed by FFmpeg's own call)
// and its error codes as text. The FFmpeg headers stay in the .cpp files.

#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

namespace engine::ffmpeg {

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
struct ResamplerFreer {
  void operator()(SwrContext* s) const;
};

using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Scaler = std::unique_ptr<SwsContext, ScalerFreer>;
using Resampler = std::unique_ptr<SwrContext, ResamplerFreer>;

/// FFmpeg's words for an error code.
std::string errorText(int code);

}  // namespace engine::ffmpeg
