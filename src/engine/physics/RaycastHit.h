#pragma once
// What a cast hit.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};   // on the collider's surface
    glm::vec3 normal{0.0f};  // of that surface, unit length
    float distance = 0;      // from the cast's origin

    // The hit collider's own object and transform (not its body's); null once it is gone.
    GameObject* gameObject() const;
    Transform* transform() const;
    // The rigid body the collider belongs to, or null.
    Rigidbody* rigidbody() const;
};

}  // namespace engine
