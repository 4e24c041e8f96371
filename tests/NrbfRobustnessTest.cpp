// Damaged copies of every save vector go through the reader. Under the sanitizers this catches
// reads out of bounds, leaks and undefined behaviour; the checks below catch a reader that accepts
// what it cannot write back, or that calls a cut-off stream whole. The fuzzer explores further;
// this keeps the same ground covered in every ordinary test run.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "state/NrbfCodec.h"
#include "tests/SaveTestSupport.h"

namespace {

using convoy::NrbfCodec;
using Status = convoy::NrbfReadResult::Status;

// Fixed, so that a failure here reproduces.
constexpr uint32_t kSeed = 0x5a7e5eed;
constexpr int kMutantsPerVector = 1500;

// Whatever the reader makes of the bytes must hold together: a record it accepts survives being
// written and read again, and a refusal says why.
testing::AssertionResult readsConsistently(const std::vector<uint8_t>& bytes) {
  const auto result = NrbfCodec::read(bytes);
  if (result.status != Status::Record) {
    if (result.message.empty()) return testing::AssertionFailure() << "refused without a message";
    return testing::AssertionSuccess();
  }
  const auto again = NrbfCodec::read(NrbfCodec::write(result.record));
  if (again.status != Status::Record) return testing::AssertionFailure() << "rewritten record refused: " << again.message;
  if (!(again.record == result.record)) return testing::AssertionFailure() << "rewritten record differs";
  return testing::AssertionSuccess();
}

TEST(NrbfRobustness, EveryCutOffStreamIsInvalid) {
  for (const std::string& name : save_test::requiredVectorNames()) {
    const auto bytes = save_test::readBytes(save_test::vectorFolder() / (name + ".bin"));
    for (size_t length = 0; length < bytes.size(); ++length) {
      const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
      const auto result = NrbfCodec::read(cut);
      ASSERT_EQ(result.status, Status::Invalid) << name << " cut to " << length << " bytes";
    }
  }
}

TEST(NrbfRobustness, MutatedStreamsReadConsistently) {
  std::mt19937 random(kSeed);
  const auto below = [&](size_t bound) { return static_cast<size_t>(random() % bound); };
  for (const std::string& name : save_test::requiredVectorNames()) {
    const auto original = save_test::readBytes(save_test::vectorFolder() / (name + ".bin"));
    ASSERT_TRUE(readsConsistently(original)) << name;
    for (int i = 0; i < kMutantsPerVector; ++i) {
      std::vector<uint8_t> bytes = original;
      switch (i % 3) {
        case 0:  // overwrite a few bytes, often with the values lengths and counts are made of
          for (size_t n = 1 + below(4); n > 0; --n) {
            static constexpr uint8_t kSpecial[] = {0x00, 0x01, 0x7f, 0x80, 0xff, 0x0a, 0x0b, 0x0d, 0x0e};
            bytes[below(bytes.size())] = below(2) ? kSpecial[below(std::size(kSpecial))] : static_cast<uint8_t>(random());
          }
          break;
        case 1: {  // drop a stretch
          const size_t at = below(bytes.size());
          bytes.erase(bytes.begin() + static_cast<long>(at),
                      bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 1 + below(16))));
          break;
        }
        default: {  // repeat a stretch, as a duplicated record would
          const size_t at = below(bytes.size());
          const size_t length = std::min(bytes.size() - at, 1 + below(32));
          const std::vector<uint8_t> stretch(bytes.begin() + static_cast<long>(at),
                                             bytes.begin() + static_cast<long>(at + length));
          bytes.insert(bytes.begin() + static_cast<long>(below(bytes.size())), stretch.begin(), stretch.end());
          break;
        }
      }
      ASSERT_TRUE(readsConsistently(bytes)) << name << " mutant " << i;
    }
  }
}

}  // namespace
