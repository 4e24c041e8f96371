// What the programs tell a player who asks (--help) or who has no display to play on.

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "TestFolder.h"

using save_test::quote;
using save_test::run;

TEST(Help, ConvoysHelpDescribesEveryOptionTheDataFolderTheControlsAndTheExitStatus) {
  save_test::CommandResult help = run(quote(CONVOY_BINARY) + " --help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--scene", "--seconds", "--script", "--seed", "--frame-time", "--data-dir",
                             "--assets", "--frame-stats", "--window-size", "--autopilot", "--record", "--replay",
                             "--check-scenes", "--version", "--help"}) {
    // Each option in the synopsis and again at the start of a line of its own.
    EXPECT_NE(help.out.find("\n  " + std::string(option)), std::string::npos) << option;
  }
  for (const char* text : {"$XDG_DATA_HOME/convoy", "~/.local/share/convoy", "prefs", "Data/GameData", "convoy.log",
                           "Controls:", "F11", "Exit status:", "at least 480x320"}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(run(quote(CONVOY_BINARY) + " -h").out, help.out);
}

TEST(Help, TheSaveToolsHelpIsAnAnswerNotAMistake) {
  save_test::CommandResult help = run(quote(CONVOY_SAVE_TOOL) + " --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("dump FILE"), std::string::npos);
  EXPECT_NE(help.out.find("Exit status:"), std::string::npos);
  EXPECT_EQ(run(quote(CONVOY_SAVE_TOOL) + " 2>/dev/null").exitCode, 2) << "no command is still wrong usage";
}

TEST(Help, TheWindowSizeMessageNamesTheWindowsTrueLeastSize) {
  save_test::CommandResult small = run(quote(CONVOY_BINARY) + " --window-size 479x320 2>&1");
  EXPECT_EQ(small.exitCode, 2);
  EXPECT_NE(small.out.find("at least 480x320"), std::string::npos) << small.out;
}

TEST(NoDisplay, TheGameSaysSoAndExitsWithTwoPointingToHeadless) {
  const std::filesystem::path folder = testfiles::freshFolder();
  // Stopped by timeout (exit 124) if it wrongly plays on where nobody sees it.
  save_test::CommandResult result =
      run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 " + quote(CONVOY_BINARY) + " --data-dir " +
          quote((folder / "data").string()) + " 2>&1");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.out.find("no display"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("--headless"), std::string::npos) << result.out;
  // Asked for, the offscreen driver is still there to draw without a display.
  save_test::CommandResult asked =
      run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
          "timeout 120 " +
          quote(CONVOY_BINARY) + " --scene Demo --seconds 1 --data-dir " + quote((folder / "data").string()) +
          " >/dev/null 2>&1");
  EXPECT_EQ(asked.exitCode, 0);
}
