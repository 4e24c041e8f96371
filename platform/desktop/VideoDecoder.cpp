/*
 * Turns packets into RGBA pictures on demand: next() asks receive() for a finished picture and
 * feeds the codec until one comes, as a picture may need several packets. The output size is fixed
 * at opening, and receive() scales frames to it.
 */
#include "platform/desktop/VideoDecoder.h"

#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

VideoDecoder::VideoDecoder(const std::filesystem::path& file) {
  ffmpeg::Stream opened = ffmpeg::openStream(file, ffmpeg::Kind::Video);
  if (opened.index < 0) throw std::runtime_error("no video stream in " + file.string());
  format_ = std::move(opened.format);
  codec_ = std::move(opened.codec);
  stream_ = opened.index;
  AVStream* stream = format_->streams[stream_];
  width_ = codec_->width;
  height_ = codec_->height;
  if (width_ <= 0 || height_ <= 0) throw std::runtime_error("the video " + file.string() + " has no picture size");
  timeBase_ = av_q2d(stream->time_base);
  frame_.reset(av_frame_alloc());
  packet_.reset(av_packet_alloc());
  if (!frame_ || !packet_) throw std::runtime_error("out of memory for video frames");
}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::receive(std::vector<uint8_t>& rgba, double& seconds) {
  if (avcodec_receive_frame(codec_.get(), frame_.get()) != 0) return false;
  AVFrame& f = *frame_;
  // SDL plays no part here: libswscale reuses the old context while sizes and format stay the same
  // and otherwise frees it itself, so ownership is released to the call and its result taken back.
  scaler_.reset(sws_getCachedContext(scaler_.release(), f.width, f.height, static_cast<AVPixelFormat>(f.format),
                                     width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler_) return false;
  rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
  uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {width_ * 4, 0, 0, 0};
  sws_scale(scaler_.get(), f.data, f.linesize, 0, f.height, planes, strides);
  int64_t pts = f.best_effort_timestamp != AV_NOPTS_VALUE ? f.best_effort_timestamp : f.pts;
  int64_t start = format_->streams[stream_]->start_time;
  if (pts == AV_NOPTS_VALUE) pts = 0;
  // Times count from the stream's start: with a time base of 1/90000, a start of 900 and a stamp
  // of 4500, the picture is at 0.04 seconds.
  if (start != AV_NOPTS_VALUE) pts -= start;
  seconds = static_cast<double>(pts) * timeBase_;
  av_frame_unref(frame_.get());
  return true;
}

bool VideoDecoder::next(std::vector<uint8_t>& rgba, double& seconds) {
  for (;;) {
    if (receive(rgba, seconds)) return true;
    if (drained_) return false;
    int rc = av_read_frame(format_.get(), packet_.get());
    if (rc < 0) {
      // The end of the file: let the decoder give up the pictures it still holds.
      avcodec_send_packet(codec_.get(), nullptr);
      // Later calls go on collecting held pictures, and the first failed receive() then ends the
      // video.
      drained_ = true;
      continue;
    }
    if (packet_->stream_index == stream_) avcodec_send_packet(codec_.get(), packet_.get());
    // av_read_frame() hands over a new reference, so packets of other streams are dropped here
    // too.
    av_packet_unref(packet_.get());
  }
}

}  // namespace engine
