#include "platform/core/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string formatFloatByPrintf(float value) {
  // As to_chars does: the fewest digits that read back as the same float, written plainly or with
  // an exponent, whichever is shorter (plainly when both are as long).
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[128];
  std::string plain, exponent;
  for (int decimals = 0; decimals <= 60 && plain.empty(); ++decimals) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) plain = buf;
  }
  for (int digits = 0; digits <= 8 && exponent.empty(); ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) exponent = buf;
  }
  return plain.empty() || exponent.size() < plain.size() ? exponent : plain;
}

std::string formatFloat(float value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  // An older libc++ (the web page's) has no floating-point to_chars.
  return formatFloatByPrintf(value);
#else
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "nan";
  return std::string(buf, p);
#endif
}

std::optional<float> parseFloat(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // "1.5x" stops after three of four characters and is refused; leading spaces, "inf" and "nan"
  // pass.
  if (end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> parseSeconds(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The finite test also stops nan, which both range comparisons would let through.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v < 0 || v > kLongestSeconds) return std::nullopt;
  return v;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace engine
