#pragma once
// One stage of a level: the ride to a viewing point, the view limits there, the targets
// registered for it, an optional rescue ride, and what loading the level at it sets up.
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/common/InteractPlayer.h"
#include "game/level/Waypoint.h"

namespace game {

class AlienKing;
class Character;
class Collectable;
class ShootableObject;

// A registered person: any of its collider objects finds it.
struct CharacterEntry {
    std::vector<engine::Ref<engine::GameObject>> colliders;
    engine::Ref<Character> character;
};

struct ShootableObjectEntry {
    std::vector<engine::Ref<engine::GameObject>> colliders;
    engine::Ref<ShootableObject> shootableObject;
};

struct CollectableEntry {
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<Collectable> collectable;
};

struct Section {
    bool stopAfterSection = false;    // with By_Section, the level ends after this section
    std::vector<Waypoint> waypoints;  // the ride in; the last one is the viewing point
    bool noRotationLimit = false;
    float leftYRotationRange = 0.0f;   // world yaw of the left view limit, degrees
    float rightYRotationRange = 0.0f;  // world yaw of the right view limit, degrees
    // Filled by registration at run time; never loaded or saved.
    std::vector<CharacterEntry> characterList;
    std::vector<ShootableObjectEntry> shootableObjectList;
    std::vector<CollectableEntry> collectableList;
    engine::Ref<AlienKing> alienKingScript;  // set when the boss registers
    std::vector<Waypoint> rescueRoute;       // ridden from the viewing point once the section is done
    std::vector<InteractPlayer> triggersOnStart;
    std::vector<engine::Ref<engine::GameObject>> deactivateOnStart;

    // World pose of waypoints[i]'s node; the origin and no turn for an index outside the ride.
    engine::Vector3 WaypointPos(size_t i) const;
    engine::Quaternion WaypointRot(size_t i) const;
    engine::Vector3 WaypointForward(size_t i) const;
    float RotationMax(bool right) const { return right ? rightYRotationRange : leftYRotationRange; }

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace game
