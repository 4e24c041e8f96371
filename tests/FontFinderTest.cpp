// The interface's fonts come from fontconfig, wherever the distribution keeps them.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/desktop/FontFinder.h"

TEST(FontFinder, FindsARegularAndABoldFaceThroughFontconfig) {
  std::string regular = engine::FontFinder::find(false), bold = engine::FontFinder::find(true);
  ASSERT_FALSE(regular.empty());
  ASSERT_FALSE(bold.empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(regular)) << regular;
  EXPECT_TRUE(std::filesystem::is_regular_file(bold)) << bold;
  EXPECT_NE(regular, bold) << "the bold face is a face of its own";
  // The fonts the game is built and tested with (fonts-dejavu-core) win over other sans faces.
  EXPECT_NE(regular.find("DejaVuSans"), std::string::npos) << regular;
}
