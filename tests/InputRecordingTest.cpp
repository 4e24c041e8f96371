// The recording file a replay reads (--replay), and the options that go with it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/runtime/InputRecording.h"
#include "platform/runtime/RuntimeOptions.h"

namespace engine {
namespace {

// The process id in the folder name keeps test processes that run at the same time from
// overwriting each other's files. The stream is a temporary that is destroyed at the end of its
// statement, so the text is flushed and closed before the path goes to load().
std::filesystem::path writeRecording(const std::string& name, const std::string& text) {
  auto dir = std::filesystem::temp_directory_path() / ("convoy-recording-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / name;
  std::ofstream(path) << text;
  return path;
}

TEST(InputRecording, ReadsTheHeaderAndTheEnd) {
  auto path = writeRecording("good.rec",
                             "convoy-recording 1\nseed 9\nframe-time 0.02\nscene Main_Menu\n0 check none\n"
                             "4 key down up\n30 check 1.000 2.000 3.000\n31 end\n");
  InputRecording recording;
  InputRecording::Header header;
  std::string error;
  ASSERT_TRUE(recording.load(path, header, error)) << error;
  EXPECT_EQ(header.seed, 9u);
  EXPECT_FLOAT_EQ(header.frameTime, 0.02f);
  EXPECT_EQ(header.scene, "Main_Menu");
  // The end frame is the number on the end line, 31, and not that of the last check, 30.
  EXPECT_EQ(recording.endFrame(), 31);
}

TEST(InputRecording, RefusesWhatIsNoWholeRecording) {
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  } cases[] = {
      {"other.rec", "hello\n", "is no convoy recording"},
      {"cut.rec", "convoy-recording 1\nseed 1\n5 key down up\n", "has no end"},
      {"back.rec", "convoy-recording 1\n9 key down up\n3 key up up\n10 end\n", ":3: cannot be read"},
      {"frame.rec", "convoy-recording 1\nframe-time 7\n1 end\n", ":2: cannot be read"},
      {"word.rec", "convoy-recording 1\nsoon key down up\n1 end\n", ":2: cannot be read"},
  };
  for (const Case& c : cases) {
    InputRecording recording;
    InputRecording::Header header;
    std::string error;
    EXPECT_FALSE(recording.load(writeRecording(c.name, c.text), header, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  InputRecording recording;
  InputRecording::Header header;
  std::string error;
  EXPECT_FALSE(recording.load("/nonexistent/convoy.rec", header, error));
  EXPECT_NE(error.find("cannot read the recording"), std::string::npos) << error;
}

TEST(InputRecording, OptionsThatDoNotGoTogether) {
  // parseRuntimeOptions returns a variant: a string when it refuses the options, a RuntimeOptions
  // when it accepts them.
  EXPECT_TRUE(std::holds_alternative<std::string>(parseRuntimeOptions({"--replay", "a.rec", "--autopilot"})));
  EXPECT_TRUE(std::holds_alternative<std::string>(parseRuntimeOptions({"--record", "a.rec", "--replay", "b.rec"})));
  EXPECT_TRUE(std::holds_alternative<std::string>(parseRuntimeOptions({"--record"})));
  // std::get throws if the options were refused, which also fails the test.
  auto recorded = std::get<RuntimeOptions>(parseRuntimeOptions({"--record", "a.rec", "--autopilot"}));
  EXPECT_EQ(recorded.record, "a.rec");
  EXPECT_TRUE(recorded.autopilot);
}

}  // namespace
}  // namespace engine
