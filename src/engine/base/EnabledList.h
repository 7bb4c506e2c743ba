#pragma once
// The enabled members of one kind, for per-frame walks that must not visit whole scenes. Joining
// and leaving cost O(1): each member keeps its index, and leaving moves the last member into the
// freed place, so the order is not kept. Call it from one library's .cpp only, so the list is
// one list.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <typename T>
class EnabledList {
  public:
    static constexpr size_t kNotListed = SIZE_MAX;

    static const std::vector<T*>& All() { return Members(); }

    // `index` is the member's own field, kNotListed while it is not in the list.
    static void Join(T* member, size_t& index) {
        if (index != kNotListed) return;
        index = Members().size();
        Members().push_back(member);
    }

    // `indexField` names that field, so the member moved into the freed place learns its new index.
    static void Leave(size_t& index, size_t T::*indexField) {
        if (index == kNotListed) return;
        std::vector<T*>& list = Members();
        T* moved = list.back();
        list[index] = moved;
        moved->*indexField = index;
        list.pop_back();
        index = kNotListed;
    }

  private:
    static std::vector<T*>& Members() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
