#pragma once
// Internal: a list that keeps its first N entries inline and moves to the heap only past them,
// so reading a stream of ordinary size allocates nothing.
#include <array>
#include <cstddef>
#include <vector>

namespace engine::nrbf::detail {

template <typename T, std::size_t N>
class SmallList {
  public:
    void push_back(const T& value) {
        if (size_ < N) {
            inline_[size_] = value;
        } else {
            if (heap_.empty()) heap_.assign(inline_.begin(), inline_.end());
            heap_.push_back(value);
        }
        ++size_;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return size_ <= N ? inline_.data() : heap_.data(); }
    const T* data() const { return size_ <= N ? inline_.data() : heap_.data(); }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

  private:
    std::array<T, N> inline_{};
    std::vector<T> heap_;
    std::size_t size_ = 0;
};

}  // namespace engine::nrbf::detail
