#include "game/characters/Bird.h"

#include "engine/animation/Animator.h"
#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/common/Constants.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Bird);

void Bird::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("anim", anim);
    v.Field("animOveride", animOveride);
    v.Field("waypoints", waypoints);
    v.Field("moveSpeed", moveSpeed);
    v.Field("rotationSpeed", rotationSpeed);
}

void Bird::Start() {
    anim = GetComponent<engine::Animator>();
    if (!anim) return;
    anim->SetInteger(Constants::animAnimIntID, animOveride);
    if (!waypoints.empty()) StartRoutine(FlyCR());
}

// The frame that finds the bird at a node starts the next leg. A pass over the route that needed no
// travel (every node where the bird already is) waits a frame, so the loop never spins in place.
engine::Routine Bird::FlyCR() {
    engine::Transform& t = transform();
    while (true) {
        bool travelled = false;
        for (size_t i = 0; i < waypoints.size(); ++i) {
            const engine::GameObject* node = waypoints[i].Get();
            if (!node) continue;
            const glm::vec3 goal = node->transform().position();
            const glm::vec3 toGoal = goal - t.position();
            const glm::quat target =
                glm::dot(toGoal, toGoal) > 0.0f ? engine::LookRotation(toGoal) : t.rotation();
            while (!engine::SamePosition(t.position(), goal)) {
                const float dt = engine::Time::deltaTime();
                t.SetRotation(engine::RotateTowards(t.rotation(), target, rotationSpeed * dt));
                t.SetPosition(engine::MoveTowards(t.position(), goal, moveSpeed * dt));
                travelled = true;
                co_await engine::NextFrame();
            }
        }
        if (!travelled) co_await engine::NextFrame();
    }
}

}  // namespace game
