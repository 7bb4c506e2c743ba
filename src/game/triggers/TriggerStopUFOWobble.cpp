#include "game/triggers/TriggerStopUFOWobble.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/characters/UFORotate.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerStopUFOWobble);

void TriggerStopUFOWobble::Trigger() {
    if (UFORotate* sway = ufoRotate.Get()) sway->SetEnabled(false);
}

void TriggerStopUFOWobble::ResetTrigger() {
    if (UFORotate* sway = ufoRotate.Get()) sway->SetEnabled(true);
}

void TriggerStopUFOWobble::VisitFields(engine::FieldVisitor& v) {
    Triggerable::VisitFields(v);
    v.Field("ufoRotate", ufoRotate);
}

}  // namespace game
