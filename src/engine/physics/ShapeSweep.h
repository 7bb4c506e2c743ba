#pragma once
// Internal to physics: exact casts against one shape, in the shape's own frame (a capsule lies
// along y). Bullet's own convex casts converge only to within a few centimetres and can miss
// grazing hits, so the world uses Bullet to find candidates and these to decide.
#include <glm/glm.hpp>

#include "engine/physics/ShapeSpec.h"

namespace engine::detail {

struct SweepHit {
    float distance = 0;
    glm::vec3 normal{0.0f};  // of the shape's surface where it is touched
};

// Sweeps a sphere of `radius` (0: a ray) from `origin` along the unit vector `dir` and reports the
// first touch no farther than `maxDistance`. A shape that the sphere already touches at `origin`
// is not hit: a ray that starts inside a shape passes out of it unseen.
bool Sweep(const ShapeSpec& dims, const glm::vec3& origin, const glm::vec3& dir, float radius,
           float maxDistance, SweepHit& hit);

}  // namespace engine::detail
