/*
 * Moves an egg through its waypoints in a single routine begun at Start, then destroys the egg's
 * object. Position follows a constant speed, while rotation depends on how much of the current leg
 * is covered.
 */
#include "game/characters/EggMove.h"

#include <algorithm>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EggMove);

void EggMove::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("startDelay", startDelay);
    v.Field("waypoints", waypoints);
    v.Field("moveSpeed", moveSpeed);
    v.Field("startWaypoint", startWaypoint);
}

void EggMove::Start() {
    StartRoutine(RollCR());
}

engine::Routine EggMove::RollCR() {
    co_await engine::WaitSeconds(startDelay);
    engine::Transform& t = transform();
    // A negative startWaypoint counts as 0; one past the end leaves no legs, so the egg is removed
    // right after the delay.
    for (size_t i = static_cast<size_t>(std::max(startWaypoint, 0)); i < waypoints.size(); ++i) {
        const engine::GameObject* node = waypoints[i].Get();
        if (!node) continue;
        const glm::quat startRotation = t.rotation();
        const glm::quat targetRotation = node->transform().rotation();
        const float total = glm::distance(t.position(), node->transform().position());
        // The node is looked up again each frame because it may vanish during the wait; the egg
        // then goes on to the next one.
        while ((node = waypoints[i].Get())) {
            const glm::vec3 goal = node->transform().position();
            if (engine::SamePosition(t.position(), goal)) break;
            t.SetPosition(engine::MoveTowards(t.position(), goal, moveSpeed * engine::Time::deltaTime()));
            const float s =
                total > 0.0f ? engine::Clamp01((total - glm::distance(t.position(), goal)) / total) : 1.0f;
            // Smoothstep eases the turn at both ends: on a leg of 10 with 2.5 left, s is 0.75 and
            // the blend is about 0.84.
            t.SetRotation(engine::Lerp(startRotation, targetRotation, s * s * (3.0f - 2.0f * s)));
            co_await engine::NextFrame();
        }
    }
    engine::Destroy(&gameObject());
}

}  // namespace game
