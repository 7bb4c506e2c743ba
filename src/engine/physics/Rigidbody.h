#pragma once
// A body moved by the physics world in fixed 50 Hz steps, which writes its pose back to the
// transform after each step. Its shape is the solid colliders on its object and below it; its
// centre of mass is the object's origin. A kinematic body is not moved by forces or gravity: it
// follows its transform, and pushes the bodies it meets. A body is in the world while it is
// enabled on an active object; it starts at rest each time it enters.
//
// Field changes (mass, useGravity, isKinematic) take effect at the next cast or fixed step, or at
// once when the body is next pushed or its velocity set.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

namespace detail {
struct BodyState;
class PhysicsWorld;
}  // namespace detail

enum class ForceMode {
    Force = 0,           // newtons, over the next fixed step
    Impulse = 1,         // newton-seconds, at once
    VelocityChange = 2,  // m/s added at once, whatever the mass
};

class Rigidbody final : public Behaviour {
    ENGINE_COMPONENT(Rigidbody)
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;  // kg; values below 1e-7 count as 1e-7
    bool useGravity = true;
    bool isKinematic = false;

    // m/s; zero while kinematic or out of the world.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    // rad/s about world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);

    // Pushes at the centre of mass. Ignored while kinematic or out of the world.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Turns about the centre of mass; VelocityChange adds rad/s directly.
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    void VisitFields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::PhysicsWorld;
    // The state of the body in the world, with pending changes applied; null when out of it.
    detail::BodyState* Live();
    std::unique_ptr<detail::BodyState> state_;  // made when first enabled
};

}  // namespace engine
