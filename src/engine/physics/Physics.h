#pragma once
// Ray and sphere casts against the colliders of the running world, and the world's gravity.
// A cast first pushes transforms moved since the last cast or fixed step to the physics world, so
// it sees every collider where it is now. Casts allocate nothing.
#include <glm/glm.hpp>
#include <limits>

#include "engine/physics/RaycastHit.h"

namespace engine {

// Whether a cast sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
  public:
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Pull on every rigid body that uses gravity, in m/s²; read at each fixed step.
    static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    static inline bool queriesHitTriggers = true;

    // The nearest collider along the ray from `origin` in `direction` (any length but zero) within
    // `maxDistance`, on a layer in `layerMask` (bit 1 << layer). Disabled colliders and inactive
    // objects are never hit, nor a collider the ray starts inside. False, with `hit` cleared, when
    // nothing is hit. Casts reach at most 1,000 km.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The same for a sphere of `radius` moved from `origin`: hit.distance is how far the sphere
    // moved, hit.point where it touches the collider. Colliders the sphere already touches at
    // `origin` are not hit.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = AllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes every change to the physics world now. Casts push moved transforms and new colliders
    // themselves; an edit of a collider's size or centre alone waits for the next fixed step or this.
    static void SyncTransforms();
};

}  // namespace engine
