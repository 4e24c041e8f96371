/*
 * Runs the save tool as a separate process and judges it by exit code, standard output and the
 * files it leaves. The dump command turns a binary save into one line of JSON, and write turns
 * JSON from standard input into a save; known vectors and the codec linked into the test supply
 * the expected bytes. Exit code 1 means input or files that cannot be used, 2 a wrong command
 * line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "state/GameDataJson.h"
#include "state/NrbfCodec.h"
#include "tests/SaveTestSupport.h"

namespace {

using save_test::quote;
using save_test::run;

const std::string kTool = quote(CONVOY_SAVE_TOOL);
// Must be spelled exactly as dump prints it, including key order and the lack of spaces, because
// the round trip compares text. The null gun checks that an empty slot survives.
constexpr std::string_view kRecord =
    R"({"isFirstTime":true,"isUnlimitedAmmo":false,"coins":1500,"chapters":[{"isUnlock":true,"unlockLevels":0}],)"
    R"("continuesDaysPlaying":3,"Guns":[{"isUnlock":true,"Ammo":120},null]})";

std::filesystem::path writeText(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

size_t filesIn(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(ConvoySaveTool, DumpsEveryVectorOrRefusesIt) {
  for (const std::string& name : save_test::requiredVectorNames()) {
    const std::string json = save_test::readText(save_test::vectorFolder() / (name + ".json"));
    const auto result = run(kTool + " dump " + quote((save_test::vectorFolder() / (name + ".bin")).string()) + " 2>/dev/null");
    // A vector whose JSON begins with an error key is a stream to refuse; standard output must
    // then stay empty, so no partial record is taken for a good one.
    if (json.starts_with(R"({"error")")) {
      EXPECT_EQ(result.exitCode, 1) << name;
      EXPECT_EQ(result.out, "") << name;
    } else {
      EXPECT_EQ(result.exitCode, 0) << name;
      EXPECT_EQ(result.out, json + "\n") << name;
    }
  }
}

TEST(ConvoySaveTool, WritesTheStreamOfTheJsonItReads) {
  const auto folder = save_test::scratchFolder("ConvoySaveTool.Writes");
  const auto input = writeText(folder / "record.json", std::string(kRecord) + "\n");
  const auto save = folder / "saves" / "GameData";
  // The save gets a folder of its own, so the count below sees no input file. The folder is made
  // first because write fails when it is missing.
  std::filesystem::create_directories(save.parent_path());

  ASSERT_EQ(run(kTool + " write " + quote(save.string()), input).exitCode, 0);
  const auto expected = convoy::GameDataJson::fromJson(kRecord);
  ASSERT_TRUE(expected.record);
  EXPECT_EQ(save_test::readBytes(save), convoy::NrbfCodec::write(*expected.record));
  EXPECT_EQ(filesIn(save.parent_path()), 1u) << "a temporary file was left behind";
  EXPECT_EQ(run(kTool + " dump " + quote(save.string())).out, std::string(kRecord) + "\n");
}

TEST(ConvoySaveTool, WritesTheLibraryNameItIsGiven) {
  const auto folder = save_test::scratchFolder("ConvoySaveTool.Library");
  const auto save = folder / "GameData";
  // The single quotes keep the name, with its spaces and commas, one shell argument.
  const auto result = run(kTool + " write " + quote(save.string()) +
                              " --library 'NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null'",
                          save_test::vectorFolder() / "mono-default.json");
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(save_test::readBytes(save), save_test::readBytes(save_test::vectorFolder() / "mono-default.bin"));
}

TEST(ConvoySaveTool, BadJsonLeavesTheSaveAsItWas) {
  const auto folder = save_test::scratchFolder("ConvoySaveTool.BadJson");
  const auto save = writeText(folder / "GameData", "old save");
  // Empty, cut short, fields missing, and an array where an object belongs.
  for (std::string_view bad : {"", "{", R"({"coins":1})", "[]"}) {
    const auto input = writeText(folder / "input.json", bad);
    EXPECT_EQ(run(kTool + " write " + quote(save.string()) + " 2>/dev/null", input).exitCode, 1) << bad;
    // Removed before counting, so the one remaining entry must be the old save.
    std::filesystem::remove(input);
    EXPECT_EQ(save_test::readText(save), "old save");
    EXPECT_EQ(filesIn(folder), 1u);
  }
}

TEST(ConvoySaveTool, FailsOnFilesItCannotUse) {
  const auto folder = save_test::scratchFolder("ConvoySaveTool.Files");
  const auto input = writeText(folder / "record.json", kRecord);
  EXPECT_EQ(run(kTool + " dump " + quote((folder / "missing").string()) + " 2>/dev/null").exitCode, 1);
  EXPECT_EQ(run(kTool + " write " + quote((folder / "no-such-folder" / "GameData").string()) + " 2>/dev/null", input)
                .exitCode,
            1);
}

TEST(ConvoySaveTool, WrongUsageExitsWithTwo) {
  for (std::string_view args : {"", "dump", "dump a b", "write", "write a --library", "write a --lib b", "show a"}) {
    // Empty standard input keeps a write that wrongly gets past its arguments from waiting for
    // text.
    EXPECT_EQ(run(kTool + " " + std::string(args) + " </dev/null 2>/dev/null").exitCode, 2) << args;
  }
}

}  // namespace
