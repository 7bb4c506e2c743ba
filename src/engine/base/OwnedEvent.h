#pragma once
// An Event that anyone may subscribe to and only its Owner class may raise, so a listener cannot
// fake the owner's news.
#include <cstddef>
#include <utility>

#include "engine/base/Event.h"

namespace engine {

template <typename Owner, typename... Args>
class OwnedEvent {
  public:
    using Handler = typename Event<Args...>::Handler;

    Subscription Subscribe(Handler handler) { return event_.Subscribe(std::move(handler)); }
    void Subscribe(const void* owner, Handler handler) { event_.Subscribe(owner, std::move(handler)); }
    void Unsubscribe(const void* owner) { event_.Unsubscribe(owner); }
    size_t Count() const { return event_.Count(); }

  private:
    friend Owner;
    void Invoke(Args... args) { event_.Invoke(args...); }

    Event<Args...> event_;
};

}  // namespace engine
