/*
 * Reads a waypoint's pose live from its scene node and lists its stored fields. Nothing is cached,
 * so a node that moves takes its waypoint along, and a caller that needs a fixed goal must keep
 * its own copy.
 */
#include "game/level/Waypoint.h"

#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/triggers/TriggerWaypoint.h"

namespace game {

// The trigger list is taken by value and moved in, so a caller passing a temporary pays for no
// copy.
Waypoint::Waypoint(engine::Ref<engine::GameObject> node, std::vector<InteractPlayer> triggers,
                   float moveDelay, float moveSpeed, engine::Ref<TriggerWaypoint> waitForTrigger)
    : node(node),
      triggers(std::move(triggers)),
      moveDelay(moveDelay),
      moveSpeed(moveSpeed),
      waitForTrigger(waitForTrigger) {}

engine::Vector3 Waypoint::WaypointPos() const {
    engine::GameObject* n = node.Get();
    return n ? n->transform().position() : engine::Vector3(0.0f);
}

engine::Quaternion Waypoint::WaypointRot() const {
    engine::GameObject* n = node.Get();
    return n ? n->transform().rotation() : engine::Quaternion(1, 0, 0, 0);
}

engine::Vector3 Waypoint::WaypointForward() const {
    engine::GameObject* n = node.Get();
    // Matches the fallback of WaypointRot: with no turn, forward is +z.
    return n ? n->transform().forward() : engine::Vector3(0, 0, 1);
}

void Waypoint::VisitFields(engine::FieldVisitor& v) {
    v.Field("node", node);
    v.Field("triggers", triggers);
    v.Field("moveDelay", moveDelay);
    v.Field("moveSpeed", moveSpeed);
    v.Field("waitForTrigger", waitForTrigger);
}

}  // namespace game
