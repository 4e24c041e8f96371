// libFuzzer entry for the save reader. Beyond not crashing, it holds the reader to what the game
// relies on: every refusal says why, and every record it accepts survives a write and a read,
// after which the writer's output no longer changes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "state/NrbfCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Status = convoy::NrbfReadResult::Status;
  const auto result = convoy::NrbfCodec::read(std::span<const uint8_t>(data, size));
  if (result.status != Status::Record) {
    if (result.message.empty()) __builtin_trap();
    return 0;
  }
  const auto bytes = convoy::NrbfCodec::write(result.record);
  const auto again = convoy::NrbfCodec::read(bytes);
  if (again.status != Status::Record || !(again.record == result.record)) __builtin_trap();
  if (convoy::NrbfCodec::write(again.record) != bytes) __builtin_trap();
  return 0;
}
