#pragma once
// One handler's place in an Event: resetting or destroying the Subscription unsubscribes it.
// Movable, not copyable; once its Event is gone it does nothing.
#include <cstdint>
#include <memory>

namespace engine {

namespace detail {

// The part of an Event's handler list that a Subscription reaches.
class HandlerList {
  public:
    virtual ~HandlerList() = default;
    virtual void Remove(uint64_t id) = 0;
};

}  // namespace detail

class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::HandlerList> list, uint64_t id);
    ~Subscription();
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Unsubscribes now; safe to call again or after the Event is gone.
    void Reset();

  private:
    std::weak_ptr<detail::HandlerList> list_;
    uint64_t id_ = 0;
};

}  // namespace engine
