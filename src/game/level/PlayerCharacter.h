#pragma once
// The player's rig: carries the camera and the tools, rides authored routes and turns the view
// within the current section's yaw limits.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/level/Waypoint.h"

namespace game {

class PlayerCharacter : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerCharacter)
  public:
    float rotationSpeedWaypoint = 180.0f;  // degrees per second when turning on the spot at a waypoint
    float rotationSpeedPlayer = 180.0f;    // degrees per second of the player's turning at full input

    // At waypoint 0 of the current section, or at the previous section's viewing point.
    void SetStartingPos();

    // Rides the route; null logs "Route Error" and ends at once. The route must outlive the
    // ride (it lives in the level's sections, in the same scene as the rig). Start it on this
    // rig (StartRoutine) so it dies with the rig.
    engine::Routine MoveRoute(std::vector<Waypoint>* routeToFollow);

    // xPercent: the touch's screen position as a fraction of the width (0 left, 1 right).
    void RotateViewEdge(float xPercent, float threshold);
    // xPercent: a signed stick value in -1..1.
    void RotateViewPan(float xPercent);
    // Like the others but clamps to the nearer limit; true when it clamped.
    bool RotateViewKeyboard(float xPercent);

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void SetYaw(float yaw);
};

}  // namespace game
