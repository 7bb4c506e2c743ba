#pragma once
// The handle value of an Object, apart from the class itself: Ref<T> and loaders hold ids and
// look them up without Object.h.
#include <cstdint>

namespace engine {

class Object;

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

namespace detail {
// The live object behind an id, or null (Object::Resolve). One table lookup.
Object* ResolveObject(ObjectId id);
}  // namespace detail

}  // namespace engine
