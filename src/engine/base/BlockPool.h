#pragma once
// Small blocks by size, carved from large chunks in the order they are asked for: objects made
// one after another (a crowd's components, their sequences) lie side by side, so a frame that
// walks them in that order reads memory in order instead of all over the heap. Freed blocks are
// kept for the next of their size; chunks are never returned (the pool is as large as the busiest
// moment). Main thread only. Larger blocks go to the heap.
#include <cstddef>

namespace engine {

class BlockPool {
  public:
    static constexpr std::size_t kLargest = 2048;
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace engine
