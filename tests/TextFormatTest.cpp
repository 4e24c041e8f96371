// Floats written without to_chars (as a standard library that lacks it must) read the same as
// with it: scripts, scene files and preference values compare these texts.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/TextFormat.h"

namespace {

std::string byToChars(float value) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, p);
}

TEST(TextFormat, FloatsWrittenByPrintfMatchToChars) {
  const float cases[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.1f, 0.3f, 2.0f / 3.0f, 10.0f, 100.0f, 1000.0f,
                         1e5f, 123456.0f, 1234567.0f, 16777216.0f, 1e7f, 1e10f, 1e20f, 3.5e20f,
                         0.001f, 1e-4f, 1e-5f, 1.5e-5f, 1e-30f, 90.0f, -172.0f, 14.0f, 0.0166667f,
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::lowest()};
  for (float v : cases) {
    EXPECT_EQ(engine::formatFloatByPrintf(v), byToChars(v)) << "for " << v;
  }
}

TEST(TextFormat, EverySmallStepOfAFloatReadsBackTheSame) {
  // A run of neighbouring floats in a few ranges, each written both ways.
  for (float start : {0.25f, 3.0f, 1000.0f, 7e6f, 2e-3f}) {
    float v = start;
    for (int i = 0; i < 2000; ++i, v = std::nextafter(v, 1e30f)) {
      ASSERT_EQ(engine::formatFloatByPrintf(v), byToChars(v)) << "for " << v;
    }
  }
}

TEST(TextFormat, NotANumberAndInfinityHaveWords) {
  EXPECT_EQ(engine::formatFloatByPrintf(std::numeric_limits<float>::quiet_NaN()), "nan");
  EXPECT_EQ(engine::formatFloatByPrintf(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(engine::formatFloatByPrintf(-std::numeric_limits<float>::infinity()), "-inf");
}

}  // namespace
