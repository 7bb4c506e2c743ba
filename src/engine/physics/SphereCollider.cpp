#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius);
}

detail::ShapeSpec SphereCollider::Shape(const glm::vec3& lossyScale) const {
    const glm::vec3 s = glm::abs(lossyScale);
    return {detail::ShapeKind::Sphere, glm::vec3(std::abs(radius) * std::max({s.x, s.y, s.z}), 0, 0)};
}

}  // namespace engine
