#pragma once
// Components are allocated from slabs of their own, so that the per-frame dispatch walks memory
// that holds components only instead of components strewn between objects, strings and vectors.
// Freed blocks are reused for components of the same size class; slabs live as long as the
// process. Sanitizer builds use the ordinary heap, so that use-after-free is still caught.

#include <cstddef>

namespace engine {

class ComponentPool {
 public:
  static void* allocate(std::size_t size);
  static void release(void* block, std::size_t size) noexcept;
};

}  // namespace engine
