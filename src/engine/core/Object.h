#pragma once
// Base of everything a Ref<T> can point to: game objects and components.
// Each live Object owns one slot of a global table; the slot's generation changes when the
// object goes away, so every handle to it reads as missing from then on.
#include "engine/core/ObjectId.h"

namespace engine {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

    // The live object behind an id, or null.
    static Object* Resolve(ObjectId id) { return detail::ResolveObject(id); }

  private:
    ObjectId id_;
};

}  // namespace engine
