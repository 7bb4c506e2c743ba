#pragma once
// A box collider: `size` along the object's own axes, scaled with the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
  public:
    glm::vec3 size{1.0f};

    void VisitFields(FieldVisitor& v) override;

  protected:
    detail::ShapeSpec Shape(const glm::vec3& lossyScale) const override;
};

}  // namespace engine
