#include "engine/physics/BoxCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("size", size);
}

detail::ShapeSpec BoxCollider::Shape(const glm::vec3& lossyScale) const {
    return {detail::ShapeKind::Box, glm::abs(size * lossyScale) * 0.5f};
}

}  // namespace engine
