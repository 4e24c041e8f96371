// The generated media the game ships: every audio clip is a readable Ogg Vorbis file of the
// expected shape and length, the splash video is an MP4, and together they stay small.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = std::filesystem::path(CONVOY_SOURCE_DIR) / "assets";

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t littleEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

struct OggVorbis {
  int channels = 0;
  std::uint32_t rate = 0;
  double seconds = 0.0;
};

/// Reads the Vorbis identification header from the first Ogg page and the length from the
/// granule position (the count of sample frames) of the last page.
bool parseOggVorbis(const std::vector<std::uint8_t>& b, OggVorbis& out) {
  if (b.size() < 58 || std::string(b.begin(), b.begin() + 4) != "OggS") return false;
  const std::size_t packet = 27 + b[26];  // page header, then its segment table
  if (b.size() < packet + 16 || b[packet] != 1 ||
      std::string(b.begin() + packet + 1, b.begin() + packet + 7) != "vorbis")
    return false;
  out.channels = b[packet + 11];
  out.rate = static_cast<std::uint32_t>(littleEndian(b, packet + 12, 4));
  for (std::size_t at = b.size() - 27; at > 0; --at)
    if (b[at] == 'O' && b[at + 1] == 'g' && b[at + 2] == 'g' && b[at + 3] == 'S') {
      if (out.rate == 0) return false;
      out.seconds = double(littleEndian(b, at + 6, 8)) / out.rate;
      return true;
    }
  return false;
}

struct Expected {
  const char* name;
  int channels;
  double minSeconds, maxSeconds;
};

constexpr Expected kClips[] = {
    {"music_menu", 2, 20.0, 30.0},     {"music_selection", 2, 15.0, 20.0}, {"music_gameplay", 2, 25.0, 35.0},
    {"click", 1, 0.01, 0.1},           {"horn", 1, 0.6, 1.0},              {"engine", 1, 1.5, 2.5},
    {"helicopter", 1, 1.5, 2.5},       {"level_complete", 1, 2.5, 3.5},    {"level_fail", 1, 1.5, 2.5},
    {"dialogue", 1, 1.2, 1.8},         {"gunshot", 1, 0.2, 0.6},           {"pickup", 1, 0.05, 0.5},
    {"sniper_shot", 1, 0.6, 1.2},      {"reload", 1, 0.6, 1.2},            {"dry_fire", 1, 0.05, 0.3},
};

}  // namespace

TEST(MediaAssets, EveryAudioClipIsVorbisOfTheExpectedShape) {
  std::uintmax_t total = 0;
  for (const Expected& clip : kClips) {
    SCOPED_TRACE(clip.name);
    const auto path = kAssets / "audio" / (std::string(clip.name) + ".ogg");
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    total += std::filesystem::file_size(path);
    OggVorbis info;
    ASSERT_TRUE(parseOggVorbis(readFile(path), info));
    EXPECT_EQ(info.channels, clip.channels);
    EXPECT_TRUE(info.rate == 22050 || info.rate == 44100) << info.rate;
    EXPECT_GE(info.seconds, clip.minSeconds);
    EXPECT_LE(info.seconds, clip.maxSeconds);
  }
  EXPECT_LT(total, 3u * 1024 * 1024);
}

TEST(MediaAssets, SplashVideoIsASmallMp4) {
  const auto path = kAssets / "video" / "ZAV.mp4";
  ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
  const auto bytes = readFile(path);
  ASSERT_GT(bytes.size(), 8u);
  // An MP4 opens with its 'ftyp' box: 4-byte big-endian size, then the type.
  EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "ftyp");
  std::uint32_t boxSize = 0;
  for (int i = 0; i < 4; ++i) boxSize = (boxSize << 8) | bytes[i];
  EXPECT_GE(boxSize, 16u);
  EXPECT_LT(boxSize, bytes.size());
  EXPECT_LT(bytes.size(), 1024u * 1024);
}
