#pragma once
// A component belongs to exactly one GameObject, which owns it.
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    // The registered type name, as content files spell it.
    virtual std::string_view TypeName() const = 0;
    // Declares the fields content files load and copies carry, once per class.
    virtual void VisitFields(FieldVisitor&) {}

    template <typename T>
    T* GetComponent() const;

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
