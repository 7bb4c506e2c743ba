#pragma once
// Internal to physics: a collider's shape as the world uses it, at world scale.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Bounds.h"

namespace engine::detail {

enum class ShapeKind { Box, Sphere, Capsule };

struct ShapeSpec {
    ShapeKind kind = ShapeKind::Box;
    // Box: half extents. Sphere: x is the radius. Capsule: x is the radius, y half the distance
    // between the centres of its caps.
    glm::vec3 size{0.0f};
    // Turns the shape's own y axis onto the capsule's direction; identity for the others.
    glm::quat axis{1, 0, 0, 0};

    bool operator==(const ShapeSpec&) const = default;
};

// World bounds of the shape placed at `position`, turned by `rotation` (which includes `axis`).
Bounds SpecBounds(const ShapeSpec& dims, const glm::vec3& position, const glm::quat& rotation);

}  // namespace engine::detail
