#pragma once
// One started sequence as the scheduler keeps it; only the scheduler and the coroutine code see it.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/BlockPool.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

enum class RoutineWait : uint8_t { None, Frame, Seconds, Until, Routine };

struct RoutineEntry {
    Routine root;
    Behaviour* owner = nullptr;
    uint32_t index = 0;
    uint32_t generation = 1;
    std::coroutine_handle<> leaf;  // the innermost sequence, suspended on a wait
    RoutineWait wait = RoutineWait::None;
    uint64_t waitFrame = 0;
    double wakeTime = 0;
    const std::function<bool()>* predicate = nullptr;  // lives in the waiting frame
    RoutineHandle awaited;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool resumeParent = false;  // a child ended after a wait: its parent goes on in this step
    bool live = false;
    uint32_t prevOwned = 0, nextOwned = 0;  // the owner's sequences, in start order

    // Entries made one after another lie together, as the frame's walk reads them.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }
};

}  // namespace engine
