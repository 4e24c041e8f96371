/*
 * Decodes the sound stream of a file into one block of interleaved 16-bit samples. Packets go from
 * the file to the decoder, its frames go to the resampler, and the converted samples are appended
 * to one growing vector. At the end of the file the decoder is flushed first and the resampler
 * after it, as each may still hold sound.
 */
#include "platform/desktop/VideoSoundTrack.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/desktop/Ffmpeg.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace engine {

using ffmpeg::errorText;

std::vector<int16_t> VideoSoundTrack::read(const std::filesystem::path& file, int rate, int channels) {
  if (rate <= 0 || channels <= 0) throw std::runtime_error("no sound device format to convert the sound track to");
  ffmpeg::Stream opened = ffmpeg::openStream(file, ffmpeg::Kind::Sound);
  if (opened.index < 0) return {};
  ffmpeg::Format format = std::move(opened.format);
  ffmpeg::Codec codec = std::move(opened.codec);
  const int stream = opened.index;
  // Some files give only a channel count. The resampler needs to know which channel is which, so
  // the usual layout for that count is assumed, with at least one channel.
  if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    av_channel_layout_default(&codec->ch_layout, std::max(codec->ch_layout.nb_channels, 1));
  }
  AVChannelLayout out;
  av_channel_layout_default(&out, channels);
  SwrContext* rawResampler = nullptr;
  int rc = swr_alloc_set_opts2(&rawResampler, &out, AV_SAMPLE_FMT_S16, rate, &codec->ch_layout, codec->sample_fmt,
                               codec->sample_rate, 0, nullptr);
  ffmpeg::Resampler resampler(rawResampler);
  av_channel_layout_uninit(&out);
  if (rc < 0 || swr_init(resampler.get()) < 0) {
    throw std::runtime_error("cannot convert the sound of " + file.string() + ": " + errorText(rc));
  }

  ffmpeg::Frame frame(av_frame_alloc());
  ffmpeg::Packet packet(av_packet_alloc());
  if (!frame || !packet) throw std::runtime_error("out of memory for sound frames");
  // Counts single samples, not moments of sound: at 48000 Hz and 2 channels it is 120 * 48000 * 2
  // = 11520000.
  const std::size_t longest = static_cast<std::size_t>(kLongestSeconds * rate) * static_cast<std::size_t>(channels);
  std::vector<int16_t> samples;
  bool cut = false;
  // Converts what `frame` holds (or, with none, what the resampler still keeps back).
  auto convert = [&](const AVFrame* f) {
    // An upper bound, counted per channel. The vector grows by that much, and is trimmed below to
    // what was really made; a failed conversion counts as nothing made.
    int room = swr_get_out_samples(resampler.get(), f ? f->nb_samples : 0);
    if (room <= 0) return;
    std::size_t at = samples.size();
    samples.resize(at + static_cast<std::size_t>(room) * static_cast<std::size_t>(channels));
    uint8_t* dest = reinterpret_cast<uint8_t*>(samples.data() + at);
    int made = swr_convert(resampler.get(), &dest, room, f ? const_cast<const uint8_t**>(f->extended_data) : nullptr,
                           f ? f->nb_samples : 0);
    samples.resize(at + static_cast<std::size_t>(std::max(made, 0)) * static_cast<std::size_t>(channels));
  };
  auto drain = [&] {
    while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
      convert(frame.get());
      av_frame_unref(frame.get());
    }
  };
  while (!cut && av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->stream_index == stream && avcodec_send_packet(codec.get(), packet.get()) == 0) drain();
    av_packet_unref(packet.get());
    cut = samples.size() >= longest;
  }
  // The null packet tells the decoder that no more input comes, so that it gives out its delayed
  // frames. The resampler's rest must come last, or it would land before them. A cut track needs
  // neither.
  if (!cut) {
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    convert(nullptr);
  }
  // The limit is tested once per packet, so the last one can overshoot it.
  if (samples.size() > longest) {
    samples.resize(longest);
    Log::warning("video: the sound track of " + file.filename().string() + " is cut after " +
                 std::to_string(static_cast<int>(kLongestSeconds)) + " s");
  }
  return samples;
}

}  // namespace engine
