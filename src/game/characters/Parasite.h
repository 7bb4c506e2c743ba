#pragma once
// The head parasite of an infected person's inside body.
// Partial: only what the level controller reads; the zap handling comes with the characters.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class Parasite : public engine::Behaviour {
    ENGINE_COMPONENT(Parasite)
public:
    bool zapped = false;  // set by the first zap that reaches it

    void VisitFields(engine::FieldVisitor& v) override { v.Field("zapped", zapped); }
};

}  // namespace game
