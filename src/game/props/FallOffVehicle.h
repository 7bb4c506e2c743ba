#pragma once
// A person who falls off a moving vehicle: once triggered they stop riding with it and are
// carried along a path of waypoints, optionally turning to face where they go.
#include <vector>

#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"
#include "game/level/Waypoint.h"

namespace game {

class Character;

class FallOffVehicle : public Triggerable {
    ENGINE_COMPONENT(FallOffVehicle)
  public:
    engine::Ref<Character> characterToMove;
    engine::Ref<engine::GameObject> parentAfterFalling;  // none: the scene root
    std::vector<Waypoint> waypoints;
    float rotationSpeed = 360.0f;  // degrees per second
    bool faceDirection = false;
    bool moving = false;

    void Trigger() override;
    void ResetTrigger() override { moving = false; }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine FallCR();
};

}  // namespace game
