/*
 * Opens a media file and readies a decoder for one of its streams, wrapping FFmpeg's objects in
 * owners at once so that an exception at any later step frees what was already made. Return codes
 * below zero become exceptions carrying FFmpeg's text, except that a missing stream is reported
 * through the index.
 */
#include "platform/desktop/Ffmpeg.h"

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine::ffmpeg {

// Most of these calls take the pointer's address and null it; here that is only the parameter's
// copy, as unique_ptr clears its own.
void FormatCloser::operator()(AVFormatContext* f) const { avformat_close_input(&f); }
void CodecFreer::operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
void FrameFreer::operator()(AVFrame* f) const { av_frame_free(&f); }
void PacketFreer::operator()(AVPacket* p) const { av_packet_free(&p); }
void ScalerFreer::operator()(SwsContext* s) const { sws_freeContext(s); }
void ResamplerFreer::operator()(SwrContext* s) const { swr_free(&s); }

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  // Writes a generic text even for a code it does not know, so the result is usable either way.
  av_strerror(code, text, sizeof text);
  return text;
}

Stream openStream(const std::filesystem::path& file, Kind kind) {
  const std::string what = kind == Kind::Video ? "video" : "sound";
  Stream s;
  AVFormatContext* raw = nullptr;
  if (int rc = avformat_open_input(&raw, file.string().c_str(), nullptr, nullptr); rc < 0) {
    throw std::runtime_error("cannot open " + file.string() + ": " + errorText(rc));
  }
  // Owned only from here: when opening fails, FFmpeg has already freed the context itself.
  s.format.reset(raw);
  if (int rc = avformat_find_stream_info(s.format.get(), nullptr); rc < 0) {
    throw std::runtime_error("cannot read " + file.string() + ": " + errorText(rc));
  }
  const AVCodec* decoder = nullptr;
  int index = av_find_best_stream(s.format.get(), kind == Kind::Video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO, -1,
                                  -1, &decoder, 0);
  // Not an error: the caller gets the open file with index -1 and a null codec.
  if (index == AVERROR_STREAM_NOT_FOUND) return s;
  if (index < 0 || !decoder) throw std::runtime_error("no decoder for the " + what + " of " + file.string());
  s.codec.reset(avcodec_alloc_context3(decoder));
  if (!s.codec) throw std::runtime_error("out of memory for the " + what + " decoder");
  if (int rc = avcodec_parameters_to_context(s.codec.get(), s.format->streams[index]->codecpar); rc < 0) {
    throw std::runtime_error("bad " + what + " parameters in " + file.string() + ": " + errorText(rc));
  }
  if (int rc = avcodec_open2(s.codec.get(), decoder, nullptr); rc < 0) {
    throw std::runtime_error("cannot decode the " + what + " of " + file.string() + ": " + errorText(rc));
  }
  // Set last, so an index of 0 or more means the decoder is open.
  s.index = index;
  return s;
}

}  // namespace engine::ffmpeg
