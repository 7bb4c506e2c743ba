#include "engine/core/BlockPool.h"

#include <algorithm>
#include <array>
#include <new>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace engine {

namespace {
constexpr std::size_t kStep = alignof(std::max_align_t);
constexpr std::size_t kClasses = BlockPool::kLargest / kStep;
// Chunks double from 64 KiB up to a huge page, which a crowd's walk then crosses with one TLB
// entry instead of five hundred.
constexpr std::size_t kFirstChunk = 64 * 1024;
constexpr std::size_t kHugePage = 2 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};
struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of the newest chunk
    char* end = nullptr;
    std::size_t chunkBytes = kFirstChunk / 2;
};
std::array<SizeClass, kClasses>& Classes() {
    // Never destroyed: blocks may still be freed while statics are torn down at exit.
    static auto* classes = new std::array<SizeClass, kClasses>();
    return *classes;
}
std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}
}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (!BlockPool::kPooled || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    SizeClass& sc = Classes()[c];
    if (FreeBlock* b = sc.free) {
        sc.free = b->next;
        return b;
    }
    const std::size_t bytes = (c + 1) * kStep;
    if (static_cast<std::size_t>(sc.end - sc.next) < bytes) {
        sc.chunkBytes = std::min(sc.chunkBytes * 2, kHugePage);
        if (sc.chunkBytes == kHugePage) {
            sc.next = static_cast<char*>(::operator new(kHugePage, std::align_val_t(kHugePage)));
#ifdef MADV_HUGEPAGE
            madvise(sc.next, kHugePage, MADV_HUGEPAGE);
#endif
        } else {
            sc.next = static_cast<char*>(::operator new(sc.chunkBytes));
        }
        sc.end = sc.next + sc.chunkBytes / bytes * bytes;
    }
    void* p = sc.next;
    sc.next += bytes;
    return p;
}

void BlockPool::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!BlockPool::kPooled || size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    SizeClass& sc = Classes()[ClassOf(size)];
    sc.free = new (p) FreeBlock{sc.free};
}

}  // namespace engine
