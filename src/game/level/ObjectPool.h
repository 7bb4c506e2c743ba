#pragma once
// A pool of reusable components: Get hands out an idle one (or makes one), Release takes it
// back, keeping at most maxSize idle and handing the rest to onDestroy. Idle entries are weak
// references, so one destroyed by someone else is simply skipped. A release does not check
// whether the instance is already idle. Once the idle list has grown to its peak, Get and
// Release allocate nothing.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

template <typename T>
class ObjectPool {
  public:
    using Create = std::function<T*()>;
    using Action = std::function<void(T&)>;

    ObjectPool(Create create, Action onGet, Action onRelease, Action onDestroy, size_t defaultCapacity,
               size_t maxSize)
        : create_(std::move(create)),
          onGet_(std::move(onGet)),
          onRelease_(std::move(onRelease)),
          onDestroy_(std::move(onDestroy)),
          maxSize_(maxSize) {
        idle_.reserve(defaultCapacity);
    }

    // An idle instance, or a new one; null when making one fails.
    T* Get() {
        T* element = nullptr;
        while (!element && !idle_.empty()) {
            element = idle_.back().Get();
            idle_.pop_back();
        }
        if (!element) element = create_();
        if (element && onGet_) onGet_(*element);
        return element;
    }

    void Release(T* element) {
        if (!element) return;
        if (onRelease_) onRelease_(*element);
        if (idle_.size() < maxSize_)
            idle_.emplace_back(element);
        else if (onDestroy_)
            onDestroy_(*element);
    }

    // Idle instances still held (some may have been destroyed elsewhere since).
    size_t CountInactive() const { return idle_.size(); }

  private:
    Create create_;
    Action onGet_, onRelease_, onDestroy_;
    size_t maxSize_;
    std::vector<engine::Ref<T>> idle_;
};

}  // namespace game
