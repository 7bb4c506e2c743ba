#pragma once
// A sphere collider; its radius grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
  public:
    float radius = 0.5f;

    void VisitFields(FieldVisitor& v) override;

  protected:
    detail::ShapeSpec Shape(const glm::vec3& lossyScale) const override;
};

}  // namespace engine
