/*
 * Finds what a reference field may point to on an object: itself, or its first accepted component.
 */
#include "engine/core/FieldVisitor.h"

#include "engine/core/GameObject.h"

namespace engine::detail {

Object* PickObject(GameObject& o) {
    return &o;
}

Object* FirstComponent(GameObject& o, bool (*is)(const Object*)) {
    for (const auto& c : o.components())
        if (is(c.get())) return c.get();
    return nullptr;
}

}  // namespace engine::detail
