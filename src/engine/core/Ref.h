#pragma once
// Ref<T>: a weak, nullable handle to a game object or component. It reads as null once
// its target is removed; check it (or use Get()) on every use, and again after every wait.
// In debug builds, -> and * on a null or dead handle stop the program with a message naming the
// type; use Get() where null is an answer. Only the id is held, so T may be a declared class.
#include <type_traits>

#include "engine/core/ObjectId.h"

namespace engine {

namespace detail {
// Reports a dereferenced null or dead Ref and aborts; `function` is the caller's signature,
// which names the type.
[[noreturn]] void DeadRef(const char* function, bool null);
}  // namespace detail

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->Id() : ObjectId{}) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // One table lookup; no allocation.
    T* Get() const {
        Object* o = detail::ResolveObject(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Checked(__PRETTY_FUNCTION__); }
    T& operator*() const { return *Checked(__PRETTY_FUNCTION__); }
    explicit operator bool() const { return Get() != nullptr; }

    // Converts to a derived type when the target is one, else null.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }
    // Points at `o` when it is a T (true), else clears (false). For loaders and copies.
    bool SetFromObject(Object* o) {
        T* t = dynamic_cast<T*>(o);
        id_ = t ? t->Id() : ObjectId{};
        return t != nullptr || o == nullptr;
    }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    T* Checked([[maybe_unused]] const char* function) const {
        T* t = Get();
#ifndef NDEBUG
        if (!t) detail::DeadRef(function, id_.index == 0);
#endif
        return t;
    }

    ObjectId id_;
};

}  // namespace engine
