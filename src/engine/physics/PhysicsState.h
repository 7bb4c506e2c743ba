#pragma once
// Internal to physics: what the world keeps for each collider and body, and glm/Bullet conversions.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/physics/ShapeSpec.h"
#include "engine/physics/WorldPose.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

constexpr size_t kNotListed = SIZE_MAX;

// Where a listed collider's shape is in the Bullet world.
enum class Placement {
    None,    // not yet: placed at the next sync
    Alone,   // its own static collision object (triggers always are)
    InBody,  // a child of its body's compound shape
};

// The world links these with plain pointers, added and removed with their owners' lifecycles.
struct ColliderState {
    ColliderState(Collider& c, const Transform& t) : owner(&c), transform(&t) {}
    Collider* owner;
    const Transform* transform;                    // the owner's, kept at hand for the sync
    std::unique_ptr<btConvexInternalShape> shape;  // its user pointer is this state
    std::unique_ptr<btCollisionObject> object;     // made the first time it is placed alone
    size_t slot = kNotListed;                      // in the world's collider list
    Placement placement = Placement::None;
    Rigidbody* body = nullptr;     // the body it belongs to, as placed
    int child = -1;                // its index in that body's compound
    bool trigger = false;          // as placed
    uint64_t chain = 0;            // ancestors' key, when placed alone
    bool moved = true;             // it or an ancestor moved since its pose was last worked out
    size_t joinSlot = kNotListed;  // in the world's list of colliders to place
    // What was last pushed, so that only changes reach Bullet: the object's pose (in the world
    // when alone, in its body otherwise), its body's scale, the centre and the shape.
    bool pushed = false;
    Pose source;
    glm::vec3 bodyScale{1.0f};
    glm::vec3 center{0.0f};
    ShapeSpec dims;
};

struct BodyState {
    BodyState(Rigidbody& b, btCollisionShape* empty)
        : owner(&b), body(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, empty)) {}
    Rigidbody* owner;
    btCompoundShape compound{false};
    btRigidBody body;
    size_t slot = kNotListed;  // in the world's body list
    size_t colliders = 0;      // colliders placed with it, in its compound or alone (triggers)
    Pose pose;                 // world pose last pushed or written back
    bool moved = true;         // it or an ancestor moved since then
    // Settings as applied to Bullet.
    float mass = 1;
    bool kinematic = false;
    bool gravity = true;
    bool shapeChanged = false;  // children moved or resized: bounds and inertia to redo
};

}  // namespace engine::detail
