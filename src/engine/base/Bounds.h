#pragma once
// An axis-aligned box: its centre and half its size along each axis.
#include <glm/common.hpp>

#include "engine/base/MathTypes.h"

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
    }
    // Grows to take in `p`.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
};

}  // namespace engine
