#pragma once
// A component belongs to exactly one GameObject, which owns it.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;

namespace detail {
// U, named through T: a type whose use is checked only when a template on T is instantiated.
template <typename T, typename U>
struct Deferred {
    using type = U;
};
}  // namespace detail

class Component : public Object {
  public:
    ~Component() override = default;

    // From the block pool: the components of a crowd made one after another lie together, so the
    // update walk over them reads memory in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    // The registered type name, as content files spell it.
    virtual std::string_view TypeName() const = 0;
    // Declares the fields content files load and copies carry, once per class.
    virtual void VisitFields(FieldVisitor&) {}

    // Needs GameObject.h where it is called: the object's type is left dependent on T, so a caller
    // without it fails to compile instead of failing to link in an optimised build.
    template <typename T>
    T* GetComponent() const {
        const typename detail::Deferred<T, GameObject>::type* o = gameObject_;
        return o->template GetComponent<T>();
    }

    // Destroy was called on this component or its object; it goes at the end of the frame.
    bool IsDestroying() const;

  private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool destroying_ = false;
};

// Declares the type name inside a component class: ENGINE_COMPONENT(LevelControl)
#define ENGINE_COMPONENT(T)                           \
  public:                                             \
    static constexpr std::string_view kTypeName = #T; \
    std::string_view TypeName() const override {      \
        return kTypeName;                             \
    }

}  // namespace engine
