#pragma once
// Counts every heap allocation of a benchmark program through replaced global new and delete.
// Include it in exactly one file of each benchmark program.
#include <cstdlib>
#include <new>

namespace bench {
inline long long allocations = 0;
}

// The replaced global new and delete pair malloc with free; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++bench::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
