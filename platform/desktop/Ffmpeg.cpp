#include "platform/desktop/Ffmpeg.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine::ffmpeg {

void FormatCloser::operator()(AVFormatContext* f) const { avformat_close_input(&f); }
void CodecFreer::operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
void FrameFreer::operator()(AVFrame* f) const { av_frame_free(&f); }
void PacketFreer::operator()(AVPacket* p) const { av_packet_free(&p); }
void ScalerFreer::operator()(SwsContext* s) const { sws_freeContext(s); }
void ResamplerFreer::operator()(SwrContext* s) const { swr_free(&s); }

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace engine::ffmpeg
