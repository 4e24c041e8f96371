#include "platform/core/Random.h"

namespace engine {

int32_t Random::range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Written out rather than std::uniform_int_distribution so that every standard library gives
  // the same sequence for a seed.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  uint64_t r = (static_cast<uint64_t>(generator_()) << 32) | generator_();
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::range(float minInclusive, float maxInclusive) {
  double unit = static_cast<double>(generator_()) / 4294967295.0;
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace engine
