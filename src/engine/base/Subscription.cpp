#include "engine/base/Subscription.h"

#include <utility>

namespace engine {

Subscription::Subscription(std::weak_ptr<detail::HandlerList> list, uint64_t id)
    : list_(std::move(list)), id_(id) {}

Subscription::~Subscription() {
    Reset();
}

Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {
    other.list_.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        list_ = std::move(other.list_);
        other.list_.reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::Reset() {
    if (auto list = list_.lock()) list->Remove(id_);
    list_.reset();
    id_ = 0;
}

}  // namespace engine
