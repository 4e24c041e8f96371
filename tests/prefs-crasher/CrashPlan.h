#pragma once
// What prefs-crasher writes, shared with the test that kills it and checks what survived.
//
// Write number n (counting from 1 across all runs) sets one of kKeyCount keys, n % kKeyCount,
// to a value made from n, then sets "count" to n. So after a kill, with "count" at c, every key
// must hold the value of the last write to it up to c, or, for the key write c + 1 went to, that
// newer value.

#include <bit>
#include <cstdint>
#include <string>

#include "platform/core/PreferenceStore.h"

namespace crashplan {

constexpr int32_t kKeyCount = 6;
constexpr const char* kCountKey = "count";
// Small, so that kills often land inside a compaction.
constexpr std::size_t kCompactAfterBytes = 2048;

inline std::string key(int32_t index) {
  static const char* const kKeys[kKeyCount] = {"int key", "float\nkey", "string key ✓",
                                               "int%2",   "float 2",    "string\tthree"};
  return kKeys[index];
}

// Scrambled bits, so NaNs, infinities and denormals all get written.
inline float floatFor(int32_t n) {
  return std::bit_cast<float>(static_cast<uint32_t>(n) * 2654435761u);
}

// Of varying length, so records straddle page boundaries now and then.
inline std::string stringFor(int32_t n) {
  return "write " + std::to_string(n) + " ✓\nwith %20 odd bytes " + std::string(n % 97, '#');
}

// Returns false if the store could not save the value.
inline bool write(engine::PreferenceStore& store, int32_t n) {
  const int32_t index = n % kKeyCount;
  switch (index % 3) {
    case 0: return store.setInt(key(index), n);
    case 1: return store.setFloat(key(index), floatFor(n));
    default: return store.setString(key(index), stringFor(n));
  }
}

// Whether store holds exactly what write n put under its key, type included.
inline bool holdsWrite(const engine::PreferenceStore& store, int32_t n) {
  const int32_t index = n % kKeyCount;
  const std::string name = key(index);
  switch (index % 3) {
    case 0: return store.getInt(name, n + 1) == n;
    case 1: {
      const uint32_t bits = std::bit_cast<uint32_t>(floatFor(n));
      return std::bit_cast<uint32_t>(store.getFloat(name, 0.0f)) == bits &&
             std::bit_cast<uint32_t>(store.getFloat(name, 1.0f)) == bits;
    }
    default: return store.getString(name, "") == stringFor(n);
  }
}

}  // namespace crashplan
