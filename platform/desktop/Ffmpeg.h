#pragma once
// What the video readers share of FFmpeg: owners for its objects (each freed by FFmpeg's own call)
// and its error codes as text. The FFmpeg headers stay in the .cpp files.

#include <filesystem>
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

/// A file opened for reading, with a decoder open for one of its streams.
struct Stream {
  Format format;
  Codec codec;
  int index = -1;  ///< -1: the file has no stream of the kind asked for
};
enum class Kind { Video, Sound };
/// Opens `file` and a decoder for its best stream of `kind`; the index is -1 (and no decoder is
/// open) when it has none. Throws std::runtime_error, saying what and why, when it cannot.
Stream openStream(const std::filesystem::path& file, Kind kind);

}  // namespace engine::ffmpeg
