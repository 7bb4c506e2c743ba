#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
RoutineScheduler* g_current = nullptr;
}

RoutineScheduler::RoutineScheduler() {
    pool_.emplace_back();  // index 0 is the null handle
    if (!g_current) g_current = this;
}

RoutineScheduler::~RoutineScheduler() {
    // Frames may hold awaited children; destroying roots destroys them too.
    for (auto& e : pool_)
        if (e && e->live) e->root = Routine();
    if (g_current == this) g_current = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    assert(g_current && "no runtime");
    return *g_current;
}

RoutineEntry* RoutineScheduler::Find(RoutineHandle h) const {
    if (h.index == 0 || h.index >= pool_.size()) return nullptr;
    RoutineEntry* e = pool_[h.index].get();
    return (e->generation == h.generation && e->live) ? e : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    const RoutineEntry* e = Find(h);
    return e && !e->stopped && !e->finished;
}

size_t RoutineScheduler::RunningCount() const {
    return running_;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(pool_.size());
        pool_.push_back(std::make_unique<RoutineEntry>());
        pool_.back()->index = index;
    }
    RoutineEntry& e = *pool_[index];
    e.root = std::move(routine);
    e.owner = owner;
    e.leaf = e.root.h_;
    e.wait = RoutineWait::None;
    e.predicate = nullptr;
    e.awaited = {};
    e.running = e.stopped = e.finished = e.resumeParent = false;
    e.live = true;
    e.root.h_.promise().entry = &e;
    order_.push_back(index);
    ++running_;
    e.prevOwned = e.nextOwned = 0;
    if (owner) {
        ++owner->routineCount_;
        e.prevOwned = owner->lastRoutine_;
        if (owner->lastRoutine_)
            pool_[owner->lastRoutine_]->nextOwned = index;
        else
            owner->firstRoutine_ = index;
        owner->lastRoutine_ = index;
    }
    RoutineHandle handle{index, e.generation};
    Resume(e);
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.wait = RoutineWait::None;
    e.running = true;
    // Each child that ends hands over to its parent here, so a long chain keeps the stack flat.
    do {
        e.resumeParent = false;
        e.leaf.resume();
    } while (e.resumeParent);
    e.running = false;
    if (e.finished || e.stopped) Release(e);
}

void RoutineScheduler::Stop(RoutineHandle h) {
    RoutineEntry* e = Find(h);
    if (!e || e->stopped || e->finished) return;
    e->stopped = true;
    // A sequence that stops itself is destroyed once it has suspended again.
    if (!e->running) Release(*e);
}

void RoutineScheduler::StopAllOwnedBy(Behaviour* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    // The owner's own list, oldest first. A stop destroys a frame, which may stop another of the
    // owner's sequences: when the next one went meanwhile, walk again from the first.
    for (uint32_t i = owner->firstRoutine_; i != 0;) {
        RoutineEntry& e = *pool_[i];
        const uint32_t next = e.nextOwned;
        Stop({e.index, e.generation});
        const bool nextGone = next != 0 && (!pool_[next]->live || pool_[next]->owner != owner);
        i = nextGone ? owner->firstRoutine_ : next;
    }
}

void RoutineScheduler::Unlink(RoutineEntry& e) {
    Behaviour* owner = e.owner;
    if (e.prevOwned)
        pool_[e.prevOwned]->nextOwned = e.nextOwned;
    else
        owner->firstRoutine_ = e.nextOwned;
    if (e.nextOwned)
        pool_[e.nextOwned]->prevOwned = e.prevOwned;
    else
        owner->lastRoutine_ = e.prevOwned;
    e.prevOwned = e.nextOwned = 0;
}

void RoutineScheduler::Release(RoutineEntry& e) {
    if (!e.live) return;
    e.live = false;
    e.stopped = true;
    if (++e.generation == 0) e.generation = 1;
    if (e.owner) {
        --e.owner->routineCount_;
        Unlink(e);
    }
    e.owner = nullptr;
    --running_;
    releasedSinceCompact_.push_back(e.index);
    e.root = Routine();  // destroys the frame and any awaited children in it
}

void RoutineScheduler::RunDue(uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
    const size_t count = order_.size();  // sequences started during this step wait for the next
    const bool anySuspended = Scene::AnySuspended();
    // Entries and their coroutine frames lie all over the heap: ask for those a few places ahead
    // (the entry first, its frame once the entry has come in) while this one runs.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(pool_[order_[i + kAhead]].get());
        if (i + kAhead / 2 < count) __builtin_prefetch(pool_[order_[i + kAhead / 2]]->leaf.address());
        RoutineEntry& e = *pool_[order_[i]];
        if (!e.live || e.running) continue;
        bool due = false;
        switch (e.wait) {
            case RoutineWait::None:
                break;
            case RoutineWait::Frame:
                due = frame > e.waitFrame;
                break;
            case RoutineWait::Seconds:
                due = frame > e.waitFrame && time >= e.wakeTime;
                break;
            case RoutineWait::Until:
                due = frame > e.waitFrame && (*e.predicate)();
                break;
            case RoutineWait::Routine:
                due = !IsRunning(e.awaited);
                break;
        }
        if (due && !(anySuspended && e.owner && e.owner->gameObject().scene()->suspended())) Resume(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (releasedSinceCompact_.empty()) return;
    std::erase_if(order_, [this](uint32_t i) { return !pool_[i]->live; });
    for (uint32_t i : releasedSinceCompact_) free_.push_back(i);
    releasedSinceCompact_.clear();
}

}  // namespace engine
