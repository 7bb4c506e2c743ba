#pragma once
// Base of the collider shapes. A collider is in the physics world while it is enabled on an
// active object: casts find it on its object's layer and bodies collide with it. It follows its
// transform (moved by code or by a parent, world scale included). A solid collider on or below a
// Rigidbody moves with that body; a trigger is seen by casts that ask for triggers and stops nothing.
#include <glm/glm.hpp>
#include <memory>

#include "engine/base/Bounds.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/ShapeSpec.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderState;
class PhysicsWorld;
}  // namespace detail

class Collider : public Behaviour {
    ENGINE_COMPONENT(Collider)
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // of the shape, in the object's own space

    // The nearest Rigidbody on this object or above it, which this collider moves with.
    Rigidbody* attachedRigidbody() const;
    // World bounds from the transform and fields as they are now.
    Bounds bounds() const;

    void VisitFields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape at world scale `lossyScale`, around its own centre.
    virtual detail::ShapeSpec Shape(const glm::vec3& lossyScale) const = 0;

  private:
    friend class detail::PhysicsWorld;
    std::unique_ptr<detail::ColliderState> state_;  // made when first enabled
};

}  // namespace engine
