#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("direction", direction);
}

detail::ShapeSpec CapsuleCollider::Shape(const glm::vec3& lossyScale) const {
    const int along = std::clamp(static_cast<int>(direction), 0, 2);
    const glm::vec3 s = glm::abs(lossyScale);
    const float r = std::abs(radius) * std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
    const float half = std::max(0.0f, std::abs(height) * s[along] * 0.5f - r);
    // The shape itself lies along y; turn y onto the chosen axis.
    glm::quat axis{1, 0, 0, 0};
    if (along == 0) axis = glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1));
    if (along == 2) axis = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
    return {detail::ShapeKind::Capsule, glm::vec3(r, half, 0), axis};
}

}  // namespace engine
