/*
 * Checks captured log lines: they keep their order, information is stored unchanged and errors
 * gain the prefix "error: ".
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

TEST(Log, CapturesLinesWithLevelPrefix) {
  engine::Log::setQuiet(true);
  engine::Log::startCapture();
  engine::Log::info("Data Saved");
  engine::Log::error("No Data File Saved");
  auto lines = engine::Log::stopCapture();
  engine::Log::setQuiet(false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Data Saved");
  EXPECT_EQ(lines[1], "error: No Data File Saved");
}
