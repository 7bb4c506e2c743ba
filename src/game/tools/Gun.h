#pragma once
// The zap gun.
// Partial: the three shooting entry points the level controller calls, not built yet (they do
// nothing until the gun is written).
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"

namespace game {

class Character;
class ShootableObject;

class Gun : public engine::Behaviour {
    ENGINE_COMPONENT(Gun)
public:
    virtual void StartShooting(Character*) {}
    virtual void StartShooting(ShootableObject*) {}
    virtual void StartShooting(engine::Vector3) {}
};

}  // namespace game
