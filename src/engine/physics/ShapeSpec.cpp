#include "engine/physics/ShapeSpec.h"

namespace engine::detail {

Bounds SpecBounds(const ShapeSpec& dims, const glm::vec3& position, const glm::quat& rotation) {
    switch (dims.kind) {
        case ShapeKind::Box: {
            const glm::mat3 r = glm::mat3_cast(rotation);
            glm::vec3 e{0.0f};
            for (int col = 0; col < 3; ++col) e += glm::abs(r[col]) * dims.size[col];
            return {position, e};
        }
        case ShapeKind::Sphere:
            return {position, glm::vec3(dims.size.x)};
        case ShapeKind::Capsule: {
            const glm::vec3 tip = rotation * glm::vec3(0, dims.size.y, 0);
            return {position, glm::abs(tip) + glm::vec3(dims.size.x)};
        }
    }
    return {position, glm::vec3(0.0f)};
}

}  // namespace engine::detail
