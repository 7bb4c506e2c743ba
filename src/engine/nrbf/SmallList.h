#pragma once
// Internal: a list that keeps its first N entries inline and moves to the heap only past them,
// so reading a stream of ordinary size allocates nothing.
#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

namespace engine::nrbf::detail {

// The inline entries are left unbuilt until pushed: the list costs nothing to make.
template <typename T, std::size_t N>
class SmallList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    SmallList() = default;
    SmallList(const SmallList&) = delete;
    SmallList& operator=(const SmallList&) = delete;

    // An entry made with T{} (each field from its initializer, without first zeroing the whole), to
    // fill in place; valid until the next one is added.
    T& emplace_back() {
        T* entry;
        if (size_ < N) {
            entry = new (&storage_[size_ * sizeof(T)]) T{};
        } else {
            if (heap_.empty()) heap_.assign(Inline(), Inline() + N);
            entry = &heap_.emplace_back();
        }
        ++size_;
        return *entry;
    }
    void push_back(const T& value) { emplace_back() = value; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return size_ <= N ? Inline() : heap_.data(); }
    const T* data() const { return size_ <= N ? Inline() : heap_.data(); }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

  private:
    T* Inline() { return std::launder(reinterpret_cast<T*>(storage_)); }
    const T* Inline() const { return std::launder(reinterpret_cast<const T*>(storage_)); }

    alignas(T) std::byte storage_[N * sizeof(T)];
    std::vector<T> heap_;
    std::size_t size_ = 0;
};

}  // namespace engine::nrbf::detail
