/*
 * Gives bounds-checked access to the poses of a section's ride and lists the fields that are
 * loaded and saved. The pose methods pass a valid index on to the Waypoint there, which has the
 * same fallbacks for a missing node.
 */
#include "game/level/Section.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/characters/AlienKing.h"

namespace game {

engine::Vector3 Section::WaypointPos(size_t i) const {
    return i < waypoints.size() ? waypoints[i].WaypointPos() : engine::Vector3(0.0f);
}

engine::Quaternion Section::WaypointRot(size_t i) const {
    // The quaternion takes w first, so this is the identity, no turn.
    return i < waypoints.size() ? waypoints[i].WaypointRot() : engine::Quaternion(1, 0, 0, 0);
}

engine::Vector3 Section::WaypointForward(size_t i) const {
    return i < waypoints.size() ? waypoints[i].WaypointForward() : engine::Vector3(0, 0, 1);
}

// characterList, shootableObjectList and collectableList are left out because registration fills
// them during play.
void Section::VisitFields(engine::FieldVisitor& v) {
    v.Field("stopAfterSection", stopAfterSection);
    v.Field("waypoints", waypoints);
    v.Field("noRotationLimit", noRotationLimit);
    v.Field("leftYRotationRange", leftYRotationRange);
    v.Field("rightYRotationRange", rightYRotationRange);
    v.Field("alienKingScript", alienKingScript);
    v.Field("rescueRoute", rescueRoute);
    v.Field("triggersOnStart", triggersOnStart);
    v.Field("deactivateOnStart", deactivateOnStart);
}

}  // namespace game
