#pragma once
// One node of a ride: where to go, how fast, what to fire on arrival and what to wait for.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/common/InteractPlayer.h"

namespace game {

class TriggerWaypoint;

struct Waypoint {
    engine::Ref<engine::GameObject> node;         // its world position and rotation are the waypoint's
    std::vector<InteractPlayer> triggers;         // fired when the player arrives
    float moveDelay = 0.0f;                       // seconds to pause here before riding on
    float moveSpeed = 3.0f;                       // units per second towards this waypoint
    engine::Ref<TriggerWaypoint> waitForTrigger;  // if set, the ride waits here until it has fired

    Waypoint() = default;
    Waypoint(engine::Ref<engine::GameObject> node, std::vector<InteractPlayer> triggers, float moveDelay,
             float moveSpeed, engine::Ref<TriggerWaypoint> waitForTrigger);

    // World pose of the node; the origin and no turn while the node is missing.
    engine::Vector3 WaypointPos() const;
    engine::Quaternion WaypointRot() const;
    engine::Vector3 WaypointForward() const;

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace game
