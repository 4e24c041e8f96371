/*
 * Serves component memory by size class in 16-byte steps: from the class's free list, else from
 * the rest of its current slab, else from a new slab. A released block goes back on its class's
 * free list, and sizes outside the classes use the ordinary heap.
 */
#include "platform/core/ComponentPool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CONVOY_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONVOY_POOL_OFF 1
#endif
#endif

namespace engine {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64;  // blocks up to 1 KiB; bigger components use the heap
constexpr std::size_t kSlabBytes = 64 * 1024;

// The link lives in the freed block itself, which is at least 16 bytes.
struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::array<FreeBlock*, kClasses> free{};
  std::array<std::byte*, kClasses> cursor{};
  std::array<std::size_t, kClasses> left{};
  std::vector<std::unique_ptr<std::byte[]>> slabs;
};

#ifndef CONVOY_POOL_OFF
// The pool is process-wide like the heap it stands in for; the engine runs on one thread.
Pools& pools() {
  static Pools p;
  return p;
}
#endif

}  // namespace

void* ComponentPool::allocate(std::size_t size) {
#ifdef CONVOY_POOL_OFF
  return ::operator new(size);
#else
  // 40 bytes give class 3, a 48-byte block; from 1009 bytes on the class is 64 or more and the
  // heap serves the request.
  std::size_t cls = (size + kGranule - 1) / kGranule;
  if (cls == 0 || cls >= kClasses) return ::operator new(size);
  Pools& p = pools();
  if (FreeBlock* b = p.free[cls]) {
    p.free[cls] = b->next;
    return b;
  }
  std::size_t bytes = cls * kGranule;
  if (p.left[cls] < bytes) {
    p.slabs.push_back(std::make_unique<std::byte[]>(kSlabBytes));
    p.cursor[cls] = p.slabs.back().get();
    p.left[cls] = kSlabBytes;
  }
  void* block = p.cursor[cls];
  p.cursor[cls] += bytes;
  p.left[cls] -= bytes;
  return block;
#endif
}

void ComponentPool::release(void* block, std::size_t size) noexcept {
#ifdef CONVOY_POOL_OFF
  ::operator delete(block, size);
#else
  // The size must be the one allocate was given, or the block joins the list of another class.
  std::size_t cls = (size + kGranule - 1) / kGranule;
  if (cls == 0 || cls >= kClasses) {
    ::operator delete(block, size);
    return;
  }
  Pools& p = pools();
  auto* b = static_cast<FreeBlock*>(block);
  b->next = p.free[cls];
  p.free[cls] = b;
#endif
}

}  // namespace engine
