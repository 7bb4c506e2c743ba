#pragma once
// A non-person target.
// Partial: the state the level controller reads; the shot handling comes with the characters.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class ShootableObject : public engine::Behaviour {
    ENGINE_COMPONENT(ShootableObject)
public:
    bool countsAsEnemy = false;
    int hp = 1;
    bool isInvulnerable = false;
    bool isDestroyed = false;
    bool isBeingShot = false;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("countsAsEnemy", countsAsEnemy);
        v.Field("hp", hp);
        v.Field("isInvulnerable", isInvulnerable);
        v.Field("isDestroyed", isDestroyed);
        v.Field("isBeingShot", isBeingShot);
    }
};

}  // namespace game
