#pragma once
// The engine's random numbers: one seeded generator, so a run with the same seed repeats exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : generator_(seed) {}
  void seed(uint32_t seed) { generator_.seed(seed); }
  /// An integer from `minInclusive` to `maxExclusive` - 1; `minInclusive` when the range is empty.
  int32_t range(int32_t minInclusive, int32_t maxExclusive);
  /// A float from `minInclusive` to `maxInclusive`.
  float range(float minInclusive, float maxInclusive);
  /// A float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937 generator_;
};

}  // namespace engine
