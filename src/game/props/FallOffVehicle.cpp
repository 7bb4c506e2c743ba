/*
 * Takes a character off its vehicle and moves it along the waypoints in a routine started by
 * Trigger. The moving flag is shared between the two: it blocks a second start while the routine
 * runs and is cleared on both ways out.
 */
#include "game/props/FallOffVehicle.h"

#include <limits>

#include "engine/base/MathUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Character.h"
#include "game/flow/GameControl.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FallOffVehicle);

void FallOffVehicle::Trigger() {
    if (moving) return;
    StartRoutine(FallCR());
}

engine::Routine FallOffVehicle::FallCR() {
    moving = true;
    engine::GameObject* after = parentAfterFalling.Get();
    engine::Transform* parent = after ? &after->transform() : nullptr;
    transform().SetParent(parent, true);
    if (Character* c = characterToMove.Get()) c->transform().SetParent(parent, true);
    for (size_t i = 0; i < waypoints.size(); ++i) {
        // The triggers fire and moveDelay runs before the leg towards this waypoint, not after
        // reaching it. The first waypoint's delay therefore holds back the start of the whole
        // path.
        for (const InteractPlayer& trigger : waypoints[i].triggers) GameControl::Interact(&trigger);
        co_await engine::WaitSeconds(waypoints[i].moveDelay);
        // Read once per leg, so a node that moves during the leg is not followed.
        const engine::Vector3 node = waypoints[i].WaypointPos();
        // A speed of 0 would never get there: such a leg is taken in one frame.
        const float speed =
            waypoints[i].moveSpeed > 0.0f ? waypoints[i].moveSpeed : std::numeric_limits<float>::max();
        for (;;) {
            // Looked up again on each pass because the character may be destroyed while the
            // routine waits for a frame.
            Character* c = characterToMove.Get();
            if (!c) {
                moving = false;
                co_return;
            }
            engine::Transform& t = c->transform();
            const float dt = engine::Time::deltaTime();
            if (faceDirection) {
                engine::Vector3 look = node - t.position();
                // Dropping the height keeps the character upright: it turns towards the node
                // without pitching up or down.
                look.y = 0.0f;
                t.SetRotation(
                    engine::RotateTowards(t.rotation(), engine::LookRotation(look), rotationSpeed * dt));
            }
            t.SetPosition(engine::MoveTowards(t.position(), node, speed * dt));
            // Leaves without waiting a frame, so the next waypoint's triggers fire in the frame of
            // arrival.
            if (engine::SamePosition(t.position(), node)) break;
            co_await engine::NextFrame();
        }
    }
    moving = false;
}

void FallOffVehicle::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("characterToMove", characterToMove);
    v.Field("parentAfterFalling", parentAfterFalling);
    v.Field("waypoints", waypoints);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("faceDirection", faceDirection);
    v.Field("moving", moving);
}

}  // namespace game
