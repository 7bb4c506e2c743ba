#include "game/triggers/TriggerInterruptMovement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/scripted/SAMoveWaypoints.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerInterruptMovement);

void TriggerInterruptMovement::VisitFields(engine::FieldVisitor& v) {
    v.Field("movementToInterrupt", movementToInterrupt);
}

void TriggerInterruptMovement::SetInterrupt(bool value) {
    for (const engine::Ref<SAMoveWaypoints>& move : movementToInterrupt)
        if (SAMoveWaypoints* action = move.Get()) action->Interrupt(value);
}

}  // namespace game
