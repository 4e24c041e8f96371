// Our save files against the platform's own binary serializer (Mono's), in both directions.
// tests/mono/SavePeer.cs declares the three classes and is built as Convoy.exe 1.0.0.0, the
// library our streams name by default, so Mono resolves the types of files we write.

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

class MonoInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (run("command -v mcs >/dev/null && command -v mono >/dev/null").exitCode != 0) {
      GTEST_SKIP() << "mcs or mono is not installed";
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = save_test::scratchFolder(std::string("MonoInterop.") + test->name());
    peer_ = folder_ / "Convoy.exe";
    const auto built = run("mcs -nologo -out:" + quote(peer_.string()) + " " +
                           quote(CONVOY_SOURCE_DIR "/tests/mono/SavePeer.cs") + " 2>&1");
    ASSERT_EQ(built.exitCode, 0) << built.out;
  }

  save_test::CommandResult peer(const std::string& command, const std::filesystem::path& file) const {
    return run("mono " + quote(peer_.string()) + " " + command + " " + quote(file.string()));
  }

  std::filesystem::path folder_;
  std::filesystem::path peer_;
};

TEST_F(MonoInterop, MonoReadsWhatWeWrite) {
  std::vector<std::string> records;
  for (const std::string& name : save_test::requiredVectorNames("mono-")) {
    records.push_back(save_test::readText(save_test::vectorFolder() / (name + ".json")));
  }
  // A null run long enough for the four-byte count, and chapters that are nothing but nulls.
  std::string guns;
  for (int i = 0; i < 300; ++i) guns += "null,";
  records.push_back(R"({"isFirstTime":false,"isUnlimitedAmmo":true,"coins":-5,"chapters":[null,null],)"
                    R"("continuesDaysPlaying":9,"Guns":[)" + guns + R"({"isUnlock":true,"Ammo":6}]})");

  for (size_t i = 0; i < records.size(); ++i) {
    const auto input = folder_ / ("record" + std::to_string(i) + ".json");
    std::ofstream(input) << records[i] << "\n";
    const auto save = folder_ / ("GameData" + std::to_string(i));
    ASSERT_EQ(run(quote(CONVOY_SAVE_TOOL) + " write " + quote(save.string()), input).exitCode, 0) << records[i];

    const auto dumped = peer("dump", save);
    EXPECT_EQ(dumped.exitCode, 0) << records[i];
    EXPECT_EQ(dumped.out, records[i] + "\n");
  }
}

TEST_F(MonoInterop, WeReadWhatMonoWrites) {
  const auto save = folder_ / "GameData";
  const auto written = peer("write", save);
  ASSERT_EQ(written.exitCode, 0);
  const std::string json = written.out.substr(0, written.out.find('\n'));

  const auto bytes = save_test::readBytes(save);
  const auto result = convoy::NrbfCodec::read(bytes);
  ASSERT_EQ(result.status, convoy::NrbfReadResult::Status::Record) << result.message;
  EXPECT_EQ(convoy::GameDataJson::toJson(result.record), json);
  EXPECT_EQ(run(quote(CONVOY_SAVE_TOOL) + " dump " + quote(save.string())).out, json + "\n");

  // Mono's writer is deterministic, and ours lays the same record out in the same bytes.
  const auto again = folder_ / "GameData.again";
  ASSERT_EQ(peer("write", again).exitCode, 0);
  EXPECT_EQ(save_test::readBytes(again), bytes);
  EXPECT_EQ(convoy::NrbfCodec::write(result.record), bytes);
}

}  // namespace
