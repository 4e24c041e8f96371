/*
 * Reads a picture's size from the first 24 bytes of a PNG, checking the signature and then the
 * chunk name before it trusts the numbers; a shorter or different file gives nothing.
 */
#include "platform/render/ImageFile.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

std::optional<ImageFile::Size> ImageFile::readSize(const std::filesystem::path& file) {
  // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR", width and height big-endian.
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (std::memcmp(head.data(), kSignature.data(), kSignature.size()) != 0) return std::nullopt;
  if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  auto be32 = [&](std::size_t at) {
    // Widening to 32 bits first keeps a top byte of 0x80 or more from shifting into an int's sign.
    // Bytes 0, 0, 1, 0 give 256.
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
  };
  Size size{be32(16), be32(20)};
  if (size.width == 0 || size.height == 0) return std::nullopt;
  return size;
}

}  // namespace engine
