#include "engine/core/Routine.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

#include "engine/core/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::await_suspend(Handle parent) noexcept {
    // The child joins the parent's schedule entry and runs now. One that ends at once lets the
    // parent go straight on; one that waits has the scheduler resume the parent when it ends.
    promise_type& child = h_.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    child.runningInParent = true;
    h_.resume();
    if (h_.done()) return false;
    child.runningInParent = false;
    return true;
}

void Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (!p.runningInParent) {
            p.entry->leaf = p.continuation;
            p.entry->resumeParent = true;
        }
        return;
    }
    if (p.entry) p.entry->finished = true;
}

namespace {
// Free lists of frames by size in 64-byte steps; larger frames go straight to the heap.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;
std::array<std::vector<void*>, kClasses>& FreeFrames() {
    // Never destroyed: frames may still be freed while statics are torn down at exit.
    static auto* lists = new std::array<std::vector<void*>, kClasses>();
    return *lists;
}
std::size_t SizeClass(std::size_t size) {
    return (size + kStep - 1) / kStep;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = SizeClass(size);
    if (c < kClasses && !FreeFrames()[c].empty()) {
        void* p = FreeFrames()[c].back();
        FreeFrames()[c].pop_back();
        return p;
    }
    return ::operator new(c < kClasses ? c * kStep : size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    const std::size_t c = SizeClass(size);
    if (c < kClasses)
        FreeFrames()[c].push_back(p);  // kept for reuse: the pool is as large as the busiest moment
    else
        ::operator delete(p);
}

void Routine::promise_type::unhandled_exception() {
    std::fputs("fatal: exception escaped a timed sequence\n", stderr);
    std::terminate();
}

namespace {
RoutineEntry& EntryOf(Routine::Handle h) {
    return *h.promise().entry;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineEntry& e = EntryOf(h);
    const RoutineScheduler& s = RoutineScheduler::Current();
    e.leaf = h;
    e.wait = RoutineWait::Frame;
    e.waitFrame = s.frame();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineEntry& e = EntryOf(h);
    const RoutineScheduler& s = RoutineScheduler::Current();
    e.leaf = h;
    e.wait = RoutineWait::Seconds;
    e.waitFrame = s.frame();
    e.wakeTime = s.time() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineEntry& e = EntryOf(h);
    e.leaf = h;
    e.wait = RoutineWait::Until;
    e.waitFrame = RoutineScheduler::Current().frame();
    e.predicate = &predicate;
}

bool WaitForRoutine::await_ready() const {
    return !RoutineScheduler::Current().IsRunning(target);
}

void WaitForRoutine::await_suspend(Routine::Handle h) const {
    RoutineEntry& e = EntryOf(h);
    e.leaf = h;
    e.wait = RoutineWait::Routine;
    e.awaited = target;
}

}  // namespace engine
