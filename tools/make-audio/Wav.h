#pragma once
// 16-bit PCM WAV output for the audio synthesiser: peak normalisation, quantisation and the
// RIFF/WAVE byte layout. Standard library only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace wav {

struct Clip {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved, channels * frames values

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

/// Scales interleaved samples so the loudest one sits at peakDb dBFS and rounds them to 16 bit.
/// Silence stays silence.
inline Clip quantise(const std::vector<double>& interleaved, int channels, int sampleRate,
                     double peakDb = -1.0) {
  double peak = 0.0;
  for (double s : interleaved) peak = std::max(peak, std::abs(s));
  const double target = 32767.0 * std::pow(10.0, peakDb / 20.0);
  const double gain = peak > 0.0 ? target / peak : 0.0;
  Clip clip{sampleRate, channels, {}};
  clip.samples.reserve(interleaved.size());
  for (double s : interleaved) {
    const double v = std::clamp(std::round(s * gain), -32768.0, 32767.0);
    clip.samples.push_back(static_cast<std::int16_t>(v));
  }
  return clip;
}

/// The complete file: a 44-byte RIFF/WAVE header ("fmt " chunk, PCM, 16 bit) and the data chunk.
inline std::vector<std::uint8_t> encode(const Clip& clip) {
  std::vector<std::uint8_t> out;
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  // Byte by byte: GCC 12 takes a range insert into the reserved vector for an overflow.
  auto tag = [&out](const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
  };

  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto blockAlign = static_cast<std::uint16_t>(clip.channels * 2);
  out.reserve(44 + dataBytes);
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);  // size of the fmt chunk's body
  put16(1);   // PCM
  put16(static_cast<std::uint16_t>(clip.channels));
  put32(static_cast<std::uint32_t>(clip.sampleRate));
  put32(static_cast<std::uint32_t>(clip.sampleRate) * blockAlign);  // bytes per second
  put16(blockAlign);
  put16(16);  // bits per sample
  tag("data");
  put32(dataBytes);
  for (std::int16_t s : clip.samples) put16(static_cast<std::uint16_t>(s));
  return out;
}

inline bool write(const std::string& path, const Clip& clip) {
  const std::vector<std::uint8_t> bytes = encode(clip);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace wav
