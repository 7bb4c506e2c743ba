#include "engine/physics/Rigidbody.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

Rigidbody::Rigidbody() = default;

// Also reached without OnDisable when the runtime ends; the transform may be gone by then.
Rigidbody::~Rigidbody() {
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::Instance()) world->RemoveBody(*this);
}

void Rigidbody::VisitFields(FieldVisitor& v) {
    v.Field("mass", mass);
    v.Field("useGravity", useGravity);
    v.Field("isKinematic", isKinematic);
}

void Rigidbody::OnEnable() {
    detail::PhysicsWorld::Acquire().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::Instance()) world->RemoveBody(*this);
}

detail::BodyState* Rigidbody::Live() {
    detail::PhysicsWorld* world = detail::PhysicsWorld::Instance();
    if (!world || !state_ || state_->slot == detail::kNotListed) return nullptr;
    world->Prepare(*this);
    return state_.get();
}

glm::vec3 Rigidbody::velocity() const {
    if (isKinematic || !state_ || state_->slot == detail::kNotListed) return glm::vec3(0.0f);
    return detail::ToGlm(state_->body.getLinearVelocity());
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (isKinematic || !state_ || state_->slot == detail::kNotListed) return glm::vec3(0.0f);
    return detail::ToGlm(state_->body.getAngularVelocity());
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    detail::BodyState* bs = Live();
    if (!bs || bs->kinematic) return;
    bs->body.setLinearVelocity(detail::ToBt(v));
    bs->body.activate(true);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    detail::BodyState* bs = Live();
    if (!bs || bs->kinematic) return;
    bs->body.setAngularVelocity(detail::ToBt(w));
    bs->body.activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    detail::BodyState* bs = Live();
    if (!bs || bs->kinematic) return;
    btRigidBody& body = bs->body;
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(detail::ToBt(force));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(detail::ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + detail::ToBt(force));
            break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    detail::BodyState* bs = Live();
    if (!bs || bs->kinematic) return;
    btRigidBody& body = bs->body;
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(detail::ToBt(torque));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(detail::ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + detail::ToBt(torque));
            break;
    }
    body.activate(true);
}

}  // namespace engine
