#pragma once
// A half-line: where it starts and the unit direction it goes.
#include <glm/geometric.hpp>

#include "engine/base/MathTypes.h"

namespace engine {

struct Ray {
    Ray() = default;
    // The direction is normalised; a zero direction stays zero.
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin),
          direction(glm::dot(direction, direction) > 0.0f ? glm::normalize(direction) : direction) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
