#pragma once
// A shootable device that jams the scanner until it is destroyed.
// Partial: the flag the level controller reads.
#include "game/characters/ShootableObject.h"

namespace game {

class Jammer : public ShootableObject {
    ENGINE_COMPONENT(Jammer)
public:
    bool isJamming = false;

    void VisitFields(engine::FieldVisitor& v) override {
        ShootableObject::VisitFields(v);
        v.Field("isJamming", isJamming);
    }
};

}  // namespace game
