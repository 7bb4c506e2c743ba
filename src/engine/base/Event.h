#pragma once
// A multicast list of handlers. Invoke calls the handlers present when it starts, in subscription order:
// a handler added during an invocation is first called by the next one, and a handler removed during an
// invocation is still called by it (the list is a snapshot; objects are destroyed only at the end of the
// frame, so such a handler's owner is still there). Invoking from a handler is safe, and so is destroying
// the Event from a handler. Subscribing allocates; invoking allocates nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"

namespace engine {

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The handler stays until the Subscription is reset or destroyed. An empty handler subscribes nothing.
    Subscription Subscribe(Handler handler) {
        if (!handler) return {};
        uint64_t id = Add(nullptr, std::move(handler));
        return Subscription(list_, id);
    }

    // The handler stays until Unsubscribe(owner); owner only identifies it and is never dereferenced.
    // A null owner or an empty handler subscribes nothing.
    void Subscribe(const void* owner, Handler handler) {
        if (!owner || !handler) return;
        Add(owner, std::move(handler));
    }

    // Removes every handler subscribed with this owner.
    void Unsubscribe(const void* owner) {
        if (!owner || !list_) return;
        for (auto& slot : list_->slots)
            if (slot->owner == owner && slot->removedAt == kLive) list_->MarkRemoved(*slot);
        list_->CompactIfIdle();
    }

    void Invoke(Args... args) {
        if (!list_) return;
        std::shared_ptr<List> list = list_;  // outlives this Event if a handler destroys it
        const uint64_t start = ++list->clock;
        const size_t count = list->slots.size();
        InvocationScope scope(*list);
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = *list->slots[i];  // slots stay put while any invocation runs
            if (slot.removedAt > start) slot.handler(args...);
        }
    }

    // Handlers subscribed and not yet removed.
    size_t Count() const { return list_ ? list_->live : 0; }

  private:
    static constexpr uint64_t kLive = std::numeric_limits<uint64_t>::max();

    struct Slot {
        Handler handler;
        const void* owner;
        uint64_t id;
        uint64_t removedAt;  // clock reading at removal, kLive until then
    };

    // Removed slots stay in place until the outermost invocation ends, so indices hold during a walk.
    struct List final : detail::HandlerList {
        std::vector<std::unique_ptr<Slot>> slots;
        uint64_t clock = 0;  // ticks at every removal and every invocation start
        uint64_t nextId = 1;
        size_t live = 0;
        int depth = 0;  // invocations running
        bool hasRemoved = false;

        void Remove(uint64_t id) override {
            for (auto& slot : slots)
                if (slot->id == id && slot->removedAt == kLive) MarkRemoved(*slot);
            CompactIfIdle();
        }
        void MarkRemoved(Slot& slot) {
            slot.removedAt = ++clock;
            --live;
            hasRemoved = true;
        }
        void CompactIfIdle() {
            if (depth > 0 || !hasRemoved) return;
            std::erase_if(slots, [](const std::unique_ptr<Slot>& s) { return s->removedAt != kLive; });
            hasRemoved = false;
        }
    };

    struct InvocationScope {
        explicit InvocationScope(List& l) : list(l) { ++list.depth; }
        ~InvocationScope() {
            --list.depth;
            list.CompactIfIdle();
        }
        InvocationScope(const InvocationScope&) = delete;
        InvocationScope& operator=(const InvocationScope&) = delete;
        List& list;
    };

    uint64_t Add(const void* owner, Handler handler) {
        if (!list_) list_ = std::make_shared<List>();
        uint64_t id = list_->nextId++;
        list_->slots.push_back(std::make_unique<Slot>(Slot{std::move(handler), owner, id, kLive}));
        ++list_->live;
        return id;
    }

    std::shared_ptr<List> list_;  // made on first Subscribe; Subscriptions hold it weakly
};

}  // namespace engine
