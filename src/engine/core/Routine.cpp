/*
 * Connects timed sequences to the scheduler: each wait records in a RoutineEntry which coroutine
 * to resume and on what condition, and RunDue reads that later. An awaited child shares its
 * parent's entry, so a chain takes one place in the schedule. The entry must be set before a body
 * runs, by Start or by the parent's co_await, since the waits dereference it unchecked.
 */
#include "engine/core/Routine.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/BlockPool.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this check a self-move would destroy the frame it should keep.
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
        // A child that ended inside its parent's co_await records nothing: await_suspend returns
        // false there and the parent goes on by itself. Otherwise the loop in Resume picks up the
        // new leaf.
        if (!p.runningInParent) {
            p.entry->leaf = p.continuation;
            p.entry->resumeParent = true;
        }
        return;
    }
    if (p.entry) p.entry->finished = true;
}

void* Routine::promise_type::operator new(std::size_t size) {
    return BlockPool::Allocate(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    BlockPool::Free(p, size);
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
    // At time 2.0 with seconds 0.5 this gives 2.5; waitFrame still holds a zero or negative wait
    // until a later frame.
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
    // No waitFrame here: if the target ends earlier in the same step, this sequence can go on in
    // that step.
    e.awaited = target;
}

}  // namespace engine
