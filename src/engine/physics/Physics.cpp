#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Far enough for any level, near enough for Bullet's single-precision bounds tests.
constexpr float kReach = 1e6f;

bool Cast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
          float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    detail::PhysicsWorld* world = detail::PhysicsWorld::Instance();
    const float length = glm::length(direction);
    if (!world || !(length > 0) || !std::isfinite(length) || !(maxDistance > 0)) return false;
    const bool seeTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return world->Cast(origin, direction / length, std::max(0.0f, radius), std::min(maxDistance, kReach),
                       layerMask, seeTriggers, hit);
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Cast(origin, 0, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Cast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms() {
    if (detail::PhysicsWorld* world = detail::PhysicsWorld::Instance()) world->Sync();
}

}  // namespace engine
