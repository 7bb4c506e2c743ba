#pragma once
// Walks the person along a route of waypoints: an optional pause at each, the node's triggers,
// then a straight walk at the node's speed while turning to face along the leg. Holds where it
// stands while the person is away from its status, and ends when interrupted.
#include <vector>

#include "engine/content/ContentCheck.h"
#include "game/common/CharacterAnim.h"
#include "game/common/ScriptedAction.h"
#include "game/level/Waypoint.h"

namespace game {

class SAMoveWaypoints : public ScriptedAction {
    ENGINE_COMPONENT(SAMoveWaypoints)
  public:
    bool useStartAnimationAfterMove = false;                 // show startAnim after the route and in pauses
    bool matchFinalRotation = true;                          // end turned like the last node
    float moveSpeed = 4.0f;                                  // authoring default for node speeds
    float defaultMoveSpeed = 4.0f;                           // given to nodes whose speed is unset
    float rotationSpeed = 360.0f;                            // degrees per second
    std::vector<engine::Ref<engine::GameObject>> waypoints;  // obsolete route format
    std::vector<Waypoint> moveWaypoints;
    CharacterAnim movementAnim = CharacterAnim::Movement;
    bool showDebugGizmos = false;  // editor only
    bool interrupt = false;        // ends the walk at its next readiness check

    // Set by the movement-interrupt trigger when it fires, cleared when it is reset.
    void Interrupt(bool value) { interrupt = value; }

    engine::Routine RunScriptedAction(engine::Ref<Character> person) override;

    // The authoring check: fills unset node speeds and rebuilds the route from the obsolete
    // format when that one is longer, telling `report` (when given) of each change as a warning.
    // For content tools; never run in play.
    void OnValidate(engine::content::ContentCheck* report = nullptr);

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    // Readiness, pausing frame by frame; true to go on. `paused` tells whether it had to wait.
    engine::Routine CheckGoOn(engine::Ref<Character> person, bool& goOn, bool& paused);
};

}  // namespace game
