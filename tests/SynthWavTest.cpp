// The audio synthesiser's WAV writer and note sequencer (tools/make-audio).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/make-audio/Dsp.h"
#include "tools/make-audio/Wav.h"

namespace {

// Lowest byte first. The top byte is made unsigned before the shift, since a byte of 0x80 or more
// shifted by 24 would not fit a signed int. Needs four bytes from at onwards.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

}  // namespace

TEST(SynthWav, StereoHeaderHasConsistentSizesAndLittleEndianSamples) {
  // Samples are interleaved left, right, so six of them in two channels make three frames and 12
  // bytes of data.
  const wav::Clip clip{44100, 2, {1, -2, 300, -32768, 32767, 0}};  // three stereo frames
  const auto b = wav::encode(clip);
  // Stops the test on a wrong size, since the checks below index into the bytes.
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(tag(b, 0), "RIFF");
  // The RIFF size leaves out its own tag and size field: 56 - 8 = 48.
  EXPECT_EQ(u32(b, 4), b.size() - 8);
  EXPECT_EQ(tag(b, 8), "WAVE");
  EXPECT_EQ(tag(b, 12), "fmt ");
  EXPECT_EQ(u32(b, 16), 16u);
  EXPECT_EQ(u16(b, 20), 1u);  // PCM
  EXPECT_EQ(u16(b, 22), 2u);
  EXPECT_EQ(u32(b, 24), 44100u);
  EXPECT_EQ(u32(b, 28), 44100u * 4);  // bytes per second
  EXPECT_EQ(u16(b, 32), 4u);          // bytes per frame
  EXPECT_EQ(u16(b, 34), 16u);
  EXPECT_EQ(tag(b, 36), "data");
  EXPECT_EQ(u32(b, 40), 12u);
  // Sample 1 starts at 44 + 2 = 46. As 16 bits -2 is 0xFFFE, so 0xFE comes first.
  EXPECT_EQ(b[46], 0xFE);  // -2
  EXPECT_EQ(b[47], 0xFF);
  EXPECT_EQ(b[48], 0x2C);  // 300
  EXPECT_EQ(b[49], 0x01);
  EXPECT_EQ(u16(b, 50), 0x8000u);
  EXPECT_DOUBLE_EQ(clip.seconds(), 3.0 / 44100);
}

TEST(SynthWav, QuantiseNormalisesThePeakToMinusOneDbfs) {
  const wav::Clip clip = wav::quantise({0.1, -0.4, 0.2, 0.0}, 1, 22050, -1.0);
  ASSERT_EQ(clip.samples.size(), 4u);
  EXPECT_EQ(clip.samples[1], -29204);  // 32767 * 10^(-1/20), the loudest sample
  // One gain applies to the whole clip, so 0.1, a quarter of the 0.4 peak, becomes 29204 / 4 =
  // 7301 with its sign kept.
  EXPECT_EQ(clip.samples[0], -clip.samples[1] / 4);
  EXPECT_EQ(clip.samples[3], 0);
  // Silence must stay silence rather than divide by zero.
  const wav::Clip silent = wav::quantise({0.0, 0.0}, 1, 22050);
  EXPECT_EQ(silent.samples, (std::vector<std::int16_t>{0, 0}));
}

TEST(SynthSequencer, ParsesLengthsChordsRestsAndAccents) {
  // Starting at beat 4, C4 lasts to 5.5, the chord to 6, the rest to 8 and Bb2, with no length
  // given, one beat to 9. The chord yields two notes and the rest none, so five words give five
  // notes.
  const auto n = synth::notes("C4:1.5 >E4+G4:0.5 r:2 Bb2 F#5:0.25", 4.0);
  ASSERT_EQ(n.size(), 5u);
  EXPECT_DOUBLE_EQ(n[0].beat, 4.0);
  EXPECT_DOUBLE_EQ(n[0].beats, 1.5);
  EXPECT_DOUBLE_EQ(n[0].midi, 60.0);
  EXPECT_DOUBLE_EQ(n[1].beat, 5.5);
  EXPECT_DOUBLE_EQ(n[1].midi, 64.0);
  EXPECT_DOUBLE_EQ(n[2].midi, 67.0);
  EXPECT_DOUBLE_EQ(n[2].beat, 5.5);
  EXPECT_GT(n[1].velocity, n[0].velocity);
  EXPECT_DOUBLE_EQ(n[3].beat, 8.0);  // after the two-beat rest
  EXPECT_DOUBLE_EQ(n[3].midi, 46.0);
  EXPECT_DOUBLE_EQ(n[3].beats, 1.0);
  EXPECT_DOUBLE_EQ(n[4].midi, 78.0);
  EXPECT_NEAR(synth::midiToHz(69.0), 440.0, 1e-9);
}
