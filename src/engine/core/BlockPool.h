#pragma once
// Small blocks by size, carved from large chunks in the order they are asked for: objects made
// one after another (a crowd's components, their sequences) lie side by side, so a frame that
// walks them in that order reads memory in order instead of all over the heap. Freed blocks are
// kept for the next of their size; chunks are never returned (the pool is as large as the busiest
// moment). Main thread only. Larger blocks go to the heap.
#include <cstddef>

namespace engine {

// Sanitizer builds take every block from the heap, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_BLOCK_POOL 0
#endif
#endif
#ifndef ENGINE_BLOCK_POOL
#define ENGINE_BLOCK_POOL 1
#endif

class BlockPool {
  public:
    static constexpr bool kPooled = ENGINE_BLOCK_POOL;
    static constexpr std::size_t kLargest = 2048;
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace engine
