#include "engine/physics/Collider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPose.h"

namespace engine {

Collider::Collider() = default;

// Also reached without OnDisable when the runtime ends; the transform may be gone by then.
Collider::~Collider() {
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::Instance()) world->RemoveCollider(*this);
}

void Collider::VisitFields(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger);
    v.Field("center", center);
}

void Collider::OnEnable() {
    detail::PhysicsWorld::Acquire().AddCollider(*this);
}

void Collider::OnDisable() {
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::Instance()) world->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (state_ && state_->body) return state_->body;
    return gameObject().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    detail::Pose pose;
    detail::WalkPose(transform(), nullptr, pose);
    const detail::ShapeSpec dims = Shape(pose.scale);
    return detail::SpecBounds(dims, pose.position + pose.rotation * (pose.scale * center),
                              pose.rotation * dims.axis);
}

}  // namespace engine
